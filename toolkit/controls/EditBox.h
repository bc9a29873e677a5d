#pragma once
// The text-entry element: a single-line or multi-line box with a caret, mouse and keyboard
// selection, cut, copy and paste through the clipboard and a context menu, input from an input
// method, a password display, integer and decimal input modes, and a callback on every change of
// its text. The text lives in a TextBuffer; a multi-line box has two scroll bars as children.
//
// The box owns its text buffer, its string format, its font (unless it is the shared default
// font), its text brush and its scroll bars. Everything that changes the box runs on the window's
// thread: the messages arrive there, and the setters called from another thread are carried there.
// The caret is drawn onto the host's back buffer and blinks on the box's 500 ms element timer;
// the window's system caret, which only shows the input method where to put its window, exists
// while a box of the thread has the focus and belongs to that box.
//
// The arithmetic (positions, hit tests, caret placement, scrolling, caret keys, filters) is in
// EditLayout; the clipboard and the input method are reached through seams that tests replace.
#include <windows.h>
#include <imm.h>

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/base/Colour.h"
#include "toolkit/base/Gdiplus.h"
#include "toolkit/base/Handle.h"
#include "toolkit/base/RectF.h"
#include "toolkit/controls/EditClipboard.h"
#include "toolkit/controls/EditIme.h"
#include "toolkit/controls/EditLayout.h"
#include "toolkit/controls/PopupMenu.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/TextBuffer.h"
#include "toolkit/controls/TypedCharacters.h"
#include "toolkit/element/Element.h"

namespace toolkit {

struct PaintContext;

// Called after every change of the box's text with the box's parent element (0 for a box at the
// top level of its window) and the box.
using ChangeCallback = void (*)(Handle parent, Handle element);

// Shows the edit context menu of the box on the box's window at the pointer, its commands for the
// box, and returns when it closed.
using EditMenuShow = void (*)(PopupMenu& menu, HWND owner, Handle box);
// Replaces the routine that shows the context menu (nullptr: the menu's ShowAt); gives the one it
// replaces.
EditMenuShow SetEditMenuShow(EditMenuShow routine);

// Optional arguments of EditBox::Create; absent ones take the defaults noted.
struct EditBoxOptions {
    std::optional<std::string> text{};       // empty
    std::optional<Argb> textColour{};        // ColourToArgb(0, 230)
    std::optional<Argb> backColour{};        // ColourToArgb(0xFFFFFF, 160)
    // None of the three: the shared default font itself. Any: a new font of the family (absent:
    // the default font's), the size in pixels (absent: 12) and the GDI+ style bits (absent: 0).
    std::optional<std::string> fontName{};
    std::optional<float> fontSize{};
    std::optional<int> fontStyle{};
    std::optional<int> multiLine{};          // 0
    std::optional<int> inputMode{};          // 0, EditInputMode
    std::optional<std::string> passwordText{};  // "*"
    std::optional<int> scrollBars{};         // both bars in a multi-line box, none in a single-line one
    std::optional<Argb> border{};            // ColourToArgb(0, 80); 0 none, 1-4 a style, else a colour
    std::optional<int> visible{};            // 1
};

// Menu commands of the context menu and the keys of their Ctrl shortcuts.
inline constexpr UINT kEditCut = 'X';
inline constexpr UINT kEditCopy = 'C';
inline constexpr UINT kEditPaste = 'V';
inline constexpr UINT kEditSelectAll = 'A';

class EditBox : public Element {
public:
    EditBox() = default;
    ~EditBox() override;

    // ---- Fields, readable through a handle.
    TextBuffer buffer;
    RectF textArea;    // the inside of the border, element coordinates; set by every Paint
    RectF layout;      // the text area less the visible bars: where lines go
    GpFont* font = nullptr;  // the owned font or the shared default font
    Argb textColour = 0;
    Argb backColour = 0;
    Argb border = 0;
    int inputMode = kEditNormal;
    std::string passwordText;
    int multiLine = 0;
    int scrollBars = 0;
    int firstVisibleLine = 1;
    int verticalOffset = 0;
    int horizontalOffset = 0;
    EditPosition anchor;
    EditPosition caret;
    ScrollBar horizontalBar;  // created only in a multi-line box
    ScrollBar verticalBar;
    RectF lastCaretRect;
    RectF caretRect;          // element coordinates
    int blinkCounter = 0;     // lowest bit: the next blink tick draws the caret
    HIMC savedInputContext = nullptr;  // the window's own while this box holds the IME off
    int wordSelection = 0;
    DWORD wordSelectionTime = 0;
    ChangeCallback changeCallback = nullptr;

    // Creates the box on a window with an attached host, or under a created element; gives the
    // handle, or 0 when the parent is neither.
    Handle Create(ElementParent parent, int x, int y, int width, int height, const EditBoxOptions& options = {});

    // Given: the text replaces the box's text (WM_SETTEXT), with the caret at its end when
    // caretToEnd is true, else at its start. The box's text, copied on the window's thread.
    std::string Text(std::optional<std::string> text = std::nullopt, std::optional<bool> caretToEnd = std::nullopt);
    void SetTextColour(Argb colour);
    Argb BackColour(std::optional<Argb> colour = std::nullopt);
    // Given: stored; the text buffer takes the new mode with the next change of the text.
    int InputMode(std::optional<int> mode = std::nullopt);
    ChangeCallback SetChangeCallback(ChangeCallback routine);
    void FireChange();
    void FreeFont();
    static bool IsNonEmptyText(std::string_view text) { return !text.empty(); }
    std::string GetSelectedText() const;
    int OffsetFromLineColumn(int line, int column) const;

    // Replaces the selection with the text, filtered by the input mode; a single-line box takes
    // the text's first line. Nothing in read-only mode.
    void InsertText(std::string_view text);
    // Removes the selection. True when it did or the box is read-only; false for no selection.
    // Quiet: no change callback.
    bool DeleteSelection(bool quiet = false);
    // WM_KEYDOWN and the context menu's commands (command true: Control counts as down). 0 for a
    // key handled, -1 for any other.
    LRESULT OnKey(UINT key, LPARAM lParam, bool command = false);

    // Repaints the whole box, measuring the text again first when asked.
    void Paint(bool remeasure = false);
    // Draws or removes the caret on the host's back buffer; restart draws it at once and starts
    // a new blink cycle.
    void PaintCaret(bool show, bool restart);

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The vertical and horizontal scroll bars' callbacks: `parent` is the box.
    static int ScrollVertical(Handle parent, int position);
    static int ScrollHorizontal(Handle parent, int position);

    // ---- Seams: what the box measures with (absent: GDI+ on its own graphics, font and
    // format), the clipboard and the input method it uses. The box does not own them.
    void SetMeasurer(const EditMeasurer* measurer) { measurer_ = measurer; }
    void SetClipboard(EditClipboard* clipboard) { clipboard_ = clipboard; }
    void SetIme(EditIme* ime) { ime_ = ime; }
    // The code page typed characters are taken in (CP_ACP, the default: the system's ANSI one).
    void SetTypedCodePage(UINT codePage) { typed_ = TypedCharacters(codePage); }

    // ---- Hooks for derived boxes; these versions do nothing.
    // Called by Paint with the layout before the bars take their room; the result is ignored.
    virtual int PaintHook(PaintContext& context, const RectF& layoutRect);
    // First for every message; an answer other than -1 is OnMessage's answer at once.
    virtual LRESULT OnMessageHook(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    void StoreSettings(const EditBoxOptions& options);
    void OnCreate();
    void OnDestroy();
    void OnSetFocus();
    void OnKillFocus();
    void OnSetText(const char* text, bool caretToEnd);
    void OnWheel(WPARAM wParam);
    void OnDrag(WPARAM wParam, LPARAM lParam);
    void OnLeftPress(WPARAM wParam, LPARAM lParam);
    void OnContextMenu();
    LRESULT OnImeComposition(LPARAM lParam);
    void OnCharacter(WPARAM wParam);
    // Inserts what typed characters gave; a refused character beeps.
    void InsertTyped(const TypedText& text);
    // Other input than characters came: a held byte is inserted, an expected repeat is over.
    void EndTyping();
    LRESULT OnControlKey(UINT key);
    void AfterCaretMove();

    void InsertTextHere(std::string_view text);
    bool DeleteSelectionHere(bool quiet);
    void PaintLines(PaintContext& context);
    void PaintLine(int line, const RectF& lineRect, PaintContext& context);
    void UpdateScrollBars(bool placeBars, bool ranges);
    void ScrollTo(int& offset, float& caretCoordinate, int position);
    // Caret rectangle for the caret position, scrolled into view when asked; the bars follow.
    void PlaceCaretAt(bool scroll, int extra = 0);
    void Measure();
    EditView View() const;
    void TakeView(const EditView& view);
    const EditMeasurer& Measurer();
    bool OwnsIme() const { return inputMode >= kEditReadOnly && inputMode <= kEditDecimal; }
    void GiveBackIme();
    void ReleaseCaret();
    Handle ParentElement() const;
    EditClipboard& Clipboard() const { return clipboard_ ? *clipboard_ : DefaultEditClipboard(); }
    EditIme& Ime() const { return ime_ ? *ime_ : SystemEditIme(); }
    // The owner of the context-menu and clipboard operations: the box's window.
    HWND Owner() const { return EP_WINDOW; }

    FontPtr ownedFont_;  // empty while the box uses the shared default font
    StringFormatPtr format_;
    BrushPtr textBrush_;
    const EditMeasurer* measurer_ = nullptr;
    GdiplusEditMeasurer gdiplusMeasurer_{nullptr, nullptr, nullptr};
    EditClipboard* clipboard_ = nullptr;
    EditIme* ime_ = nullptr;
    TypedCharacters typed_;  // a half character and the input method's result still to come
};

}  // namespace toolkit
