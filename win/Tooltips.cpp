#include "win/Tooltips.h"

#include "map/WideText.h"
#include "win/WinPlatform.h"

namespace {

// The room a tooltip leaves around its text at 96 dpi, beyond the few pixels of its own.
constexpr RECT TipMargin{2, 1, 2, 1};

}  // namespace

std::wstring Tooltips::TipAt(int x, int y) const {
  const std::optional<std::string> tip =
      x >= 0 && y >= 0 ? presenter_.CellTipAt(x, y) : std::nullopt;
  return tip ? WideOf(*tip) : std::wstring();
}

std::wstring Tooltips::TipUnderPointer() const {
  POINT at;
  GetCursorPos(&at);
  ScreenToClient(picture_->Window(), &at);
  const auto dpi = static_cast<int>(picture_->Dpi());
  return TipAt(MulDiv(at.x, 96, dpi), MulDiv(at.y, 96, dpi));
}

std::wstring Tooltips::NameTip() const {
  const std::optional<std::string> tip = presenter_.NameTip();
  return tip ? WideOf(*tip) : std::wstring();
}

bool Tooltips::Notified(NMHDR* header) {
  if (header->code != TTN_GETDISPINFOW) return false;
  auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
  tipText_ = info->hdr.idFrom == static_cast<UINT_PTR>(fieldId_) ? NameTip() : TipUnderPointer();
  info->lpszText = tipText_.data();
  return true;
}

void Tooltips::PointerMoved(int x, int y) {
  if (tip_ == nullptr || TipAt(x, y) == tipText_) return;
  // The tooltip has seen this move already, while it still showed the old cell: once it is put
  // away, it is shown the move again, so that it comes back for the new cell when the pointer
  // rests there, even if this was the pointer's last move.
  SendMessageW(tip_, TTM_POP, 0, 0);
  POINT at;
  GetCursorPos(&at);
  ScreenToClient(picture_->Window(), &at);
  MSG move{picture_->Window(),
           WM_MOUSEMOVE,
           0,
           MAKELPARAM(at.x, at.y),
           static_cast<DWORD>(GetMessageTime()),
           {}};
  SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

// The tooltip asks for its text each time it shows, and is put away when the cell changes. A
// disabled control gets no mouse messages, which go to its parent, so the name field's tool is
// the window's own, over the field's place.
void Tooltips::Make(HWND window, const TImage& picture, int fieldId, RECT fieldPlace) {
  if (tip_ != nullptr) return;
  window_ = window;
  picture_ = &picture;
  fieldId_ = fieldId;
  fieldPlace_ = fieldPlace;
  tip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                         0, 0, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(picture_->Window());
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  tool.uFlags = TTF_SUBCLASS;
  tool.uId = static_cast<UINT_PTR>(fieldId_);
  SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  Fit(picture_->Dpi());  // the dpi the controls are laid out at
}

// The name field's tool lies over the field, and the text keeps a margin of the same look at any
// dpi: Wine's tooltip leaves the same few pixels around its text at every dpi, so that at 144
// dpi and more the caron of "Ř" meets the border.
void Tooltips::Fit(UINT dpi) {
  if (tip_ == nullptr) return;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = window_;
  tool.uId = static_cast<UINT_PTR>(fieldId_);
  tool.rect = Scaled(fieldPlace_, dpi);
  SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  RECT margin = Scaled(TipMargin, dpi);
  SendMessageW(tip_, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
}
