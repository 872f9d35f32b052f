#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "ui/MainPresenter.h"
#include "win/TImage.h"

// The main window's two tooltips: over the picture, the cell under the pointer; over the name
// field, the whole path of the last file. Both ask the presenter for their text each time they
// show.
class Tooltips {
 public:
  explicit Tooltips(const MainPresenter& presenter) : presenter_(presenter) {}

  // Makes the tooltips over `window`'s `picture` and over its name field, control `fieldId` at
  // `fieldPlace` (96 dpi), unless they are made already. There is nothing to name before the
  // first file, so the window makes them then.
  void Make(HWND window, const TImage& picture, int fieldId, RECT fieldPlace);
  // Places the name field's tool and the text's margin for `dpi`; nothing before Make.
  void Fit(UINT dpi);
  // Told of each move of the pointer over the picture, in picture pixels at 96 dpi.
  void PointerMoved(int x, int y);
  // Answers a tooltip's request for its text: false for any other notification.
  bool Notified(NMHDR* header);
  // The text of the tooltip over picture pixel (x, y), at 96 dpi; empty where none is shown.
  std::wstring TipAt(int x, int y) const;

 private:
  std::wstring TipUnderPointer() const;
  std::wstring NameTip() const;

  const MainPresenter& presenter_;
  HWND window_ = nullptr;
  const TImage* picture_ = nullptr;
  int fieldId_ = 0;
  RECT fieldPlace_{};
  HWND tip_ = nullptr;    // none before the first file
  std::wstring tipText_;  // what the tooltip shows now
};
