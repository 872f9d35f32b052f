#pragma once

// Waiting for the window manager to let go of a hidden window before it is shown again.
class QWidget;

// Returns once the window manager has withdrawn `window`, a top-level window that was hidden and
// is about to be shown again, for at most half a second. The window manager withdraws a hidden
// window a moment after it was hidden, and one shown again before then may be lost: IceWM takes
// the new map for the old window and withdraws the window all the same, leaving it unseen.
// Answers false when it gave up waiting, true otherwise.
bool AwaitWithdrawal(const QWidget& window);
