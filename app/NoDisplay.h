#pragma once

// What the program says when it has no desktop to show its windows on.

// Ends the program with one line on standard error and status 1, instead of Qt's abort, when Qt
// finds no display to show the windows on: none named, or none that answers. Call before the
// application object is made, and DisplayFound once it is; Qt's messages of the meantime are
// then passed on as they would have been.
void EndIfNoDisplay();
void DisplayFound();
