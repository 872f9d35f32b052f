#pragma once

// Why the legend has no taskbar entry of its own and goes away with the main window.
class QWidget;

// Makes `owned` behave as a window that `owner` owns does on Windows: it has no taskbar or
// pager entry of its own, it goes away while `owner` is minimised, and it comes back where it
// was when `owner` is restored.
void OwnWindow(QWidget& owner, QWidget& owned);
