#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

// What a screen reader hears of a control beyond what Windows' own accessible object for it
// says: a name where the control has no caption to be named by, a description, and the graphic
// role for a picture. Windows' object answers all else: the value, the states, the place.
// Screen readers ask for it with WM_GETOBJECT; oleacc.dll is loaded with the first such request,
// so that a start-up with no screen reader does not wait for it.
class AccessibleText {
 public:
  // `graphic`: the control is a picture.
  explicit AccessibleText(bool graphic = false);
  AccessibleText(const AccessibleText&) = delete;
  AccessibleText& operator=(const AccessibleText&) = delete;

  void SetName(const std::string& name);
  // Tells the screen readers that `control`'s description has changed.
  void SetDescription(HWND control, const std::string& description);
  // The answer to WM_GETOBJECT for `control`, or nothing when another object than its client
  // area is asked for: the window procedure then passes the message on as before.
  std::optional<LRESULT> Answer(HWND control, WPARAM wParam, LPARAM lParam) const;
  // Answers the WM_GETOBJECT of a system control, such as an edit, whose window procedure is
  // not the program's; every other message goes on to the control as before. This object must
  // outlive the control.
  void Subclass(HWND control);

  struct Texts {
    std::wstring name;
    std::optional<std::wstring> description;  // none: the control's own
    bool graphic = false;
  };

 private:
  // Shared with the objects given out, which a screen reader may keep after the window is gone.
  std::shared_ptr<Texts> texts_;
};
