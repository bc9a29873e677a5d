#pragma once
// The edit box's way to the clipboard's ANSI text (CF_TEXT), a seam that tests fill with a
// clipboard of their own: the system clipboard is one per desktop, shared by every program and
// test that runs beside them.
#include <windows.h>

#include <string>
#include <string_view>

namespace toolkit {

class EditClipboard {
public:
    virtual ~EditClipboard() = default;
    // The clipboard's text; empty when it holds none or cannot be opened.
    virtual std::string ReadText(HWND owner) = 0;
    // Makes the text the clipboard's only content, opened for the owner window. False when
    // anything fails; the clipboard then holds nothing of the text.
    virtual bool WriteText(HWND owner, std::string_view text) = 0;
};

// The calls the system clipboard is reached through; tests replace them to make one fail.
struct ClipboardCalls {
    BOOL (*open)(HWND owner);
    BOOL (*close)();
    BOOL (*empty)();
    HANDLE (*getData)(UINT format);
    HANDLE (*setData)(UINT format, HANDLE data);
    HGLOBAL (*free)(HGLOBAL block);
};
ClipboardCalls SystemClipboardCalls();

class SystemClipboard final : public EditClipboard {
public:
    explicit SystemClipboard(ClipboardCalls calls = SystemClipboardCalls()) : calls_(calls) {}
    std::string ReadText(HWND owner) override;
    bool WriteText(HWND owner, std::string_view text) override;

private:
    ClipboardCalls calls_;
};

// The one system clipboard every edit box uses unless given another.
EditClipboard& DefaultEditClipboard();

}  // namespace toolkit
