#include "win/TImage.h"

#include <wincodec.h>

#include "win/WinPlatform.h"

TImage::TImage(HWND parent, int id, RECT at) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (!GetClassInfoExW(instance, L"TImage", &windowClass)) {
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"TImage";
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassExW(&windowClass);
  }
  CreateWindowExW(0, L"TImage", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, at.left, at.top,
                  at.right - at.left, at.bottom - at.top, parent,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
  dpi_ = DpiOf(window_);
}

TImage::~TImage() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void TImage::SetDpi(UINT dpi) {
  if (dpi == dpi_) return;
  dpi_ = dpi;
  InvalidateRect(window_, nullptr, FALSE);
}

void TImage::SetPicture(Pixels picture) {
  picture_ = picture;
  InvalidateRect(window_, nullptr, FALSE);
}

LRESULT TImage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_MOUSEMOVE:
      if (OnMouseMove) {
        OnMouseMove(MulDiv(static_cast<short>(LOWORD(lParam)), 96, static_cast<int>(dpi_)),
                    MulDiv(static_cast<short>(HIWORD(lParam)), 96, static_cast<int>(dpi_)));
      }
      break;
    case WM_GETOBJECT:
      if (const std::optional<LRESULT> answer = Accessible.Answer(window_, wParam, lParam)) {
        return *answer;
      }
      break;
    case WM_ERASEBKGND:
      // Until the first picture the window's background shows through.
      if (picture_.Data != nullptr) return 1;
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void TImage::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window_, &paint);
  if (picture_.Data != nullptr) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture_.Width;
    info.bmiHeader.biHeight = -picture_.Height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const auto shown = [this](int pixels) {
      return MulDiv(pixels, static_cast<int>(dpi_), static_cast<int>(picture_.Dpi));
    };
    // Nearest neighbour: every pixel becomes a solid block, so the map's squares stay sharp.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, shown(picture_.Width), shown(picture_.Height), 0, 0, picture_.Width,
                  picture_.Height, picture_.Data, &info, DIB_RGB_COLORS, SRCCOPY);
  }
  EndPaint(window_, &paint);
}

namespace {

template <typename T>
struct Released {
  T* object = nullptr;
  ~Released() {
    if (object != nullptr) object->Release();
  }
  T** operator&() { return &object; }
  T* operator->() const { return object; }
};

}  // namespace

std::vector<std::uint32_t> LegendPicture(int& width, int& height) {
  width = height = 0;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const HRSRC resource = FindResourceW(instance, L"LEGEND", MAKEINTRESOURCEW(10));  // RT_RCDATA
  const HGLOBAL loaded = resource != nullptr ? LoadResource(instance, resource) : nullptr;
  if (loaded == nullptr) return {};
  auto* const bytes = static_cast<BYTE*>(LockResource(loaded));
  const DWORD size = SizeofResource(instance, resource);

  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::vector<std::uint32_t> pixels;
  {
    Released<IWICImagingFactory> factory;
    Released<IWICStream> stream;
    Released<IWICBitmapDecoder> decoder;
    Released<IWICBitmapFrameDecode> frame;
    Released<IWICBitmapSource> converted;
    UINT w = 0;
    UINT h = 0;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(bytes, size)) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream.object, nullptr,
                                                   WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) &&
        SUCCEEDED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.object, &converted)) &&
        SUCCEEDED(converted->GetSize(&w, &h))) {
      pixels.resize(static_cast<std::size_t>(w) * h);
      if (SUCCEEDED(converted->CopyPixels(nullptr, w * 4, static_cast<UINT>(pixels.size() * 4),
                                          reinterpret_cast<BYTE*>(pixels.data())))) {
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        for (std::uint32_t& pixel : pixels) pixel |= 0xFF000000u;
      } else {
        pixels.clear();
      }
    }
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return pixels;
}
