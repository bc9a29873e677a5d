#include "toolkit/controls/EditBox.h"

#include <windowsx.h>

#include <algorithm>

#include "toolkit/base/TextConversion.h"
#include "toolkit/controls/ElementFont.h"
#include "toolkit/controls/StringFormat.h"
#include "toolkit/draw/Border.h"
#include "toolkit/draw/Clip.h"
#include "toolkit/draw/Fill.h"
#include "toolkit/draw/Pen.h"
#include "toolkit/element/Composition.h"
#include "toolkit/element/ElementPainting.h"
#include "toolkit/element/ElementTimer.h"
#include "toolkit/element/PackedMessage.h"
#include "toolkit/host/HostWindow.h"
#include "toolkit/startup/ToolkitStartup.h"

namespace toolkit {
namespace {

constexpr int kIBeamCursor = 32513;
constexpr UINT kBlinkMs = 500;
constexpr DWORD kTripleClickMs = 500;
// No font fallback, trailing spaces measured, no clipping; lines wrap only with a vertical bar alone.
// Spaces are drawn and measured as the font's own: a path must show how many it has.
constexpr int kFormatFlags = 0x400 | 0x800 | 0x4000;
constexpr int kFormatLineLimit = 0x2000;
constexpr Argb kSelectionColour = ColourToArgb(0xFF9933);
constexpr Argb kSelectedTextColour = ColourToArgb(0xFFFFFF);
constexpr Argb kCaretColour = ColourToArgb(0, 230);
constexpr char kLineBreak[] = "\r\n";

// The box that created the thread's system caret; there is one caret per thread.
thread_local const EditBox* t_caretOwner = nullptr;

// A copy of the box's text that is wiped when it goes, in password mode.
class PasswordCopy {
public:
    PasswordCopy(std::string text, bool password) : text(std::move(text)), password_(password) {}
    ~PasswordCopy() {
        if (password_) WipeText(text);
    }
    PasswordCopy(const PasswordCopy&) = delete;
    PasswordCopy& operator=(const PasswordCopy&) = delete;
    std::string text;

private:
    bool password_;
};

// The commands go to the box itself: the element under the pointer, which the menu would take
// otherwise, need not be the box by the time the menu opens.
void ShowMenuAtPointer(PopupMenu& menu, HWND owner, Handle box) { menu.ShowAt(owner, 0, 0, box); }
EditMenuShow g_menuShow = &ShowMenuAtPointer;

// WM_CHAR brings the box only characters of the ASCII range; an input-method result with any
// other byte (a double-byte character, or one of the code page's single-byte ones such as the
// euro sign 0x80 of code page 936) would be lost that way.
bool HasNonAsciiByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

// The caret lives only in the composed back buffer: it is one line drawn there and shown at once,
// and removing it composes that column again. Both halves are here so that the way to the back
// buffer stays in one place.
void DrawCaretOnBackBuffer(const PaintContext& context, const HostWindow& host, float x, float y, float height) {
    const float column = static_cast<float>(Trunc(x));
    StrokeLine(context.hostGraphics, kCaretColour, column, static_cast<float>(Trunc(y + 1)), column,
               static_cast<float>(Trunc(y + height - 1)));
    if (host.HP_BACKALPHA == -1) {
        FlushGraphics(context.hostGraphics);
        BitBlt(context.windowDc, Trunc(x), Trunc(y), 1, Trunc(height), context.memDc, Trunc(x), Trunc(y), SRCCOPY);
    } else {
        SendMessageW(context.window, EM_PRESENT, 0, 0);
    }
}

void EraseCaretFromBackBuffer(HWND window, HostWindow& host, float x, float y, float height) {
    const RectF column = MakeTruncatedRectF(x, y, 1, height);
    PaintElementArea(window, column, host, host.HP_GRAPHICS, 1);
}

}  // namespace

EditMenuShow SetEditMenuShow(EditMenuShow routine) {
    const EditMenuShow old = g_menuShow;
    g_menuShow = routine ? routine : &ShowMenuAtPointer;
    return old;
}

EditBox::~EditBox() {
    // The blink timer, the thread's caret and the window's input context end on the window's
    // thread, whose they are (WM_DESTROY).
    DestroyOnRelease();
}

Handle EditBox::Create(ElementParent parent, int x, int y, int width, int height, const EditBoxOptions& options) {
    return RunOnWindowThread(parent.window, [&] {
        StoreSettings(options);
        RectF rect;
        MakeRectF(x, y, width, height, rect);
        return Element::Create(parent, rect, kKindEditBox, options.visible.value_or(1),
                               {.interactive = 1, .cursorId = kIBeamCursor});
    });
}

void EditBox::StoreSettings(const EditBoxOptions& options) {
    ReplaceElementFont(font, ownedFont_, FontForArguments(options.fontName, options.fontSize, options.fontStyle));
    textColour = options.textColour.value_or(ColourToArgb(0, 230));
    textBrush_ = MakeSolidBrush(textColour);
    passwordText = options.passwordText.value_or("*");
    inputMode = options.inputMode.value_or(kEditNormal);
    multiLine = options.multiLine.value_or(0);
    backColour = options.backColour.value_or(ColourToArgb(0xFFFFFF, 160));
    border = options.border.value_or(ColourToArgb(0, 80));
    buffer.SetText(options.text.value_or(""), multiLine, inputMode, passwordText);
    scrollBars = options.scrollBars.value_or(multiLine ? kEditHorizontalBar | kEditVerticalBar : 0);

    // A temporary wrapper sets the format up and lets it go to the box.
    StringFormat wrapper;
    wrapper.Create(kFormatFlags | (scrollBars == kEditVerticalBar ? kFormatLineLimit : 0), 0, 0);
    wrapper.Trimming(0);
    format_.reset(wrapper.GetHandle());
}

std::string EditBox::Text(std::optional<std::string> text, std::optional<bool> caretToEnd) {
    if (text)
        SendElementMessage(WM_SETTEXT, reinterpret_cast<WPARAM>(text->c_str()), caretToEnd.value_or(false) ? 1 : 0);
    // The copy is made by the handler on the window's thread, into this string.
    std::string copy;
    SendElementMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&copy));
    return copy;
}

void EditBox::SetTextColour(Argb colour) {
    RunOnWindowThread(EP_WINDOW, [&] {
        textColour = colour;
        textBrush_ = MakeSolidBrush(colour);
        Repaint();
    });
}

Argb EditBox::BackColour(std::optional<Argb> colour) { return Property(backColour, colour); }

int EditBox::InputMode(std::optional<int> mode) {
    return RunOnWindowThread(EP_WINDOW, [&] {
        if (mode) inputMode = *mode;
        return inputMode;
    });
}

ChangeCallback EditBox::SetChangeCallback(ChangeCallback routine) {
    changeCallback = routine;
    return changeCallback;
}

Handle EditBox::ParentElement() const {
    return EP_PARENT == reinterpret_cast<Handle>(EP_WINDOW) ? 0 : EP_PARENT;
}

void EditBox::FireChange() { CallRoutine(changeCallback, ParentElement(), Self()); }

void EditBox::FreeFont() { ReplaceElementFont(font, ownedFont_, nullptr); }

int EditBox::OffsetFromLineColumn(int line, int column) const {
    return ::toolkit::OffsetFromLineColumn(buffer, line, column);
}

std::string EditBox::GetSelectedText() const {
    return buffer.GetRange(OffsetFromLineColumn(anchor.line, anchor.column),
                           OffsetFromLineColumn(caret.line, caret.column));
}

const EditMeasurer& EditBox::Measurer() {
    if (measurer_) return *measurer_;
    gdiplusMeasurer_ = GdiplusEditMeasurer(EP_GRAPHICS, font, format_.get());
    return gdiplusMeasurer_;
}

EditView EditBox::View() const {
    return {layout, verticalOffset, horizontalOffset, scrollBars, multiLine, firstVisibleLine};
}

void EditBox::TakeView(const EditView& view) {
    verticalOffset = view.verticalOffset;
    horizontalOffset = view.horizontalOffset;
}

void EditBox::Measure() { buffer.MeasureWith(Measurer(), layout, scrollBars); }

void EditBox::PlaceCaretAt(bool scroll, int extra) {
    EditView view = View();
    int before = caret.column - 1;
    caretRect = PlaceCaret(buffer, Measurer(), view, caret.line, before, scroll, extra);
    TakeView(view);
    lastCaretRect = caretRect;
    if ((scrollBars & kEditHorizontalBar) && horizontalBar.IsCreated()) horizontalBar.Position(-horizontalOffset);
    if ((scrollBars & kEditVerticalBar) && verticalBar.IsCreated()) verticalBar.Position(-verticalOffset);
}

void EditBox::UpdateScrollBars(bool placeBars, bool ranges) {
    if (placeBars) {
        const EditBarPlaces places = PlaceScrollBars(layout, EP_RECT, scrollBars);
        const auto move = [](ScrollBar& bar, const std::optional<RectF>& place) {
            if (place && bar.IsCreated())
                bar.Move(Trunc(place->x), Trunc(place->y), Trunc(place->width), Trunc(place->height), 0);
        };
        move(verticalBar, places.vertical);
        move(horizontalBar, places.horizontal);
    }
    if (ranges) {
        // A text that fits gives a maximum of 0 or less: the bar shows no thumb.
        if (verticalBar.IsCreated()) {
            verticalBar.Maximum(Trunc(static_cast<float>(buffer.TextHeight()) - layout.height));
            verticalBar.ArrowStep(buffer.LineHeight());
        }
        if (horizontalBar.IsCreated())
            horizontalBar.Maximum(Trunc(static_cast<float>(buffer.TextWidth()) - layout.width));
    }
}

void EditBox::ScrollTo(int& offset, float& caretCoordinate, int position) {
    const int old = offset;
    offset = -position;
    // The caret moves with the text.
    caretCoordinate = caretCoordinate - static_cast<float>(old) - static_cast<float>(position);
    Paint();
}

int EditBox::ScrollVertical(Handle parent, int position) {
    if (auto* box = static_cast<EditBox*>(ElementAt(parent))) box->ScrollTo(box->verticalOffset, box->caretRect.y, position);
    return 0;
}

int EditBox::ScrollHorizontal(Handle parent, int position) {
    if (auto* box = static_cast<EditBox*>(ElementAt(parent)))
        box->ScrollTo(box->horizontalOffset, box->caretRect.x, position);
    return 0;
}

int EditBox::PaintHook(PaintContext&, const RectF&) { return 0; }

LRESULT EditBox::OnMessageHook(UINT, WPARAM, LPARAM) { return -1; }

// ---- Messages.

LRESULT EditBox::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT hooked = OnMessageHook(msg, wParam, lParam);
    if (hooked != -1) return hooked;
    switch (msg) {
    case WM_CREATE:
        OnCreate();
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_PAINT:
        Paint();
        break;
    case WM_TIMER:
        PaintCaret((blinkCounter & 1) == 1, false);
        break;
    case EM_SETFOCUS:
        OnSetFocus();
        break;
    case EM_KILLFOCUS:
        EndTyping();
        OnKillFocus();
        break;
    case WM_MOUSEWHEEL:
        OnWheel(wParam);
        break;
    case WM_MOUSEMOVE:
        OnDrag(wParam, lParam);
        break;
    case WM_LBUTTONDOWN:
        EndTyping();
        OnLeftPress(wParam, lParam);
        break;
    case WM_LBUTTONUP:
        PaintCaret(true, true);
        break;
    case WM_RBUTTONUP:
        if (inputMode != kEditPassword) OnContextMenu();
        break;
    case WM_COMMAND:
        return OnKey(static_cast<UINT>(LOWORD(wParam)), lParam, true);
    case WM_KEYDOWN:
        // A key the input method processes belongs to the characters it sends: a byte held stays.
        if (wParam != VK_PROCESSKEY) InsertTyped(typed_.EndHalf());
        typed_.TakeKey(wParam);
        return OnKey(static_cast<UINT>(wParam), lParam, false);
    case WM_CHAR:
        OnCharacter(wParam);
        break;
    case WM_KEYUP:
        // The key that typed a byte held as a possible lead is up: no trail follows from it.
        InsertTyped(typed_.EndHalf());
        typed_.TakeKey(wParam);
        break;
    case WM_IME_COMPOSITION:
        return OnImeComposition(lParam);
    case EM_SIZECHANGED:
        Paint(true);
        break;
    case WM_SETTEXT:
        OnSetText(reinterpret_cast<const char*>(wParam), lParam == 1);
        break;
    case WM_GETTEXT:
        // A copy made here, on the window's thread: no caller reads the buffer itself.
        if (lParam) *reinterpret_cast<std::string*>(lParam) = buffer.GetText();
        return buffer.Length();
    case EM_ALPHACHANGED:
        if ((scrollBars & kEditVerticalBar) && verticalBar.IsCreated()) verticalBar.Alpha(static_cast<int>(lParam));
        if ((scrollBars & kEditHorizontalBar) && horizontalBar.IsCreated())
            horizontalBar.Alpha(static_cast<int>(lParam));
        break;
    default:
        break;
    }
    return -1;
}

void EditBox::OnCreate() {
    firstVisibleLine = 1;
    anchor = caret = EditPosition{1, 0};
    if (multiLine) {
        const struct {
            ScrollBar& bar;
            int orientation;
            int bit;
            ScrollCallback callback;
        } bars[] = {{verticalBar, 2, kEditVerticalBar, &EditBox::ScrollVertical},
                    {horizontalBar, 1, kEditHorizontalBar, &EditBox::ScrollHorizontal}};
        for (const auto& b : bars) {
            b.bar.Create(*this, 0, 0, 0, 0, {.orientation = b.orientation, .visible = (scrollBars & b.bit) ? 1 : 0});
            b.bar.SetScrollCallback(b.callback);
            b.bar.TransitionInterval(0);
        }
    }
    Paint(true);
    // The system caret is made when the box gains the focus: one box of the thread holds it.
    PlaceCaretAt(false);
}

void EditBox::OnDestroy() {
    buffer.SetText("", multiLine, inputMode, passwordText);
    format_.reset();
    FreeFont();
    verticalOffset = horizontalOffset = 0;
    anchor = caret = EditPosition{0, 0};
    KillTimer(EP_WINDOW, Self());
    ReleaseCaret();
    GiveBackIme();
}

void EditBox::OnSetFocus() {
    KillTimer(EP_WINDOW, Self());
    StartElementTimer(EP_WINDOW, Self(), kBlinkMs);
    if (CreateCaret(EP_WINDOW, nullptr, 1, Trunc(Measurer().FontHeight() + 3))) {
        t_caretOwner = this;
        SetCaretPos(Trunc(EP_RECT.x + caretRect.x), Trunc(EP_RECT.y + caretRect.y));
    }
    Paint();
    // Taken only once: a second focus message must not save the "none" this box put there.
    if (OwnsIme() && !savedInputContext) savedInputContext = Ime().Associate(EP_WINDOW, nullptr);
}

void EditBox::OnKillFocus() {
    GiveBackIme();
    KillTimer(EP_WINDOW, Self());
    anchor = caret;
    PaintCaret(false, false);
    ReleaseCaret();
    Paint();
}

void EditBox::GiveBackIme() {
    if (!savedInputContext) return;
    Ime().Associate(EP_WINDOW, savedInputContext);
    savedInputContext = nullptr;
}

void EditBox::ReleaseCaret() {
    if (t_caretOwner != this) return;
    DestroyCaret();
    t_caretOwner = nullptr;
}

void EditBox::OnSetText(const char* text, bool caretToEnd) {
    buffer.SetText(text ? text : "", multiLine, inputMode, passwordText);
    verticalOffset = horizontalOffset = 0;
    anchor = caret = EditPosition{1, 0};
    Measure();
    UpdateScrollBars(false, true);
    Paint();
    FireChange();
    if (caretToEnd) {
        caret = anchor = EndOfText(buffer);
        verticalOffset = Trunc(layout.y - (static_cast<float>(buffer.TextHeight()) - layout.height));
        PlaceCaretAt(true);
    } else {
        PlaceCaretAt(false);
    }
    if (!HasFocus()) KillTimer(EP_WINDOW, Self());
}

void EditBox::OnWheel(WPARAM wParam) {
    if (!multiLine || !verticalBar.IsCreated() || verticalBar.values.maximum <= 0) return;
    verticalOffset = WheelOffset(verticalOffset, GET_WHEEL_DELTA_WPARAM(wParam), buffer.LineHeight(),
                                 buffer.TextHeight(), layout.height);
    PlaceCaretAt(false);
    Paint();
}

void EditBox::OnDrag(WPARAM wParam, LPARAM lParam) {
    // Only while the left button that went down on this box is held: the host marks those moves.
    if (wParam != Self() || inputMode == kEditPassword) return;
    const float x = static_cast<float>(GET_X_LPARAM(lParam));
    float y = static_cast<float>(GET_Y_LPARAM(lParam));
    if (!multiLine) y = static_cast<float>(Trunc(EP_RECT.y + layout.y + 2));
    // Dragging left of the box brings hidden text back.
    if (x - EP_RECT.x < 0 && horizontalOffset < 0) horizontalOffset = Trunc(static_cast<float>(horizontalOffset) - (x - EP_RECT.x));
    caret.column = PositionFromPoint(buffer, Measurer(), View(), EP_RECT, x, y, caret.line);
    PlaceCaretAt(true);
    if (anchor != caret) Paint();
}

void EditBox::OnLeftPress(WPARAM wParam, LPARAM lParam) {
    const DWORD now = GetTickCount();
    if (wParam == DBLCLK_MARKER && inputMode != kEditPassword) {
        wordSelection = 1;
        wordSelectionTime = now;
        SelectWord(buffer, anchor, caret);
    } else if (wordSelection == 1 && inputMode != kEditPassword && now - wordSelectionTime <= kTripleClickMs) {
        anchor.column = 0;
        caret.column = CharacterCount(buffer, caret.line);
        wordSelection = 0;
    } else {
        const float x = static_cast<float>(GET_X_LPARAM(lParam)), y = static_cast<float>(GET_Y_LPARAM(lParam));
        const float ex = x - EP_RECT.x, ey = y - EP_RECT.y;
        // A click on the border or in the margin leaves the position as it was.
        if (ex - layout.x > -kFloatTolerance && ey - layout.y > -kFloatTolerance && layout.Right() - ex > kFloatTolerance &&
            layout.Bottom() - ey > kFloatTolerance) {
            caret = EditPosition{0, 0};
            caret.column = PositionFromPoint(buffer, Measurer(), View(), EP_RECT, x, y, caret.line);
            anchor = caret;
        }
        wordSelection = 0;
    }
    PlaceCaretAt(true);
    Paint();
    PaintCaret(true, true);
}

void EditBox::OnContextMenu() {
    PopupMenu& menu = EditContextMenu();
    const bool selected = !GetSelectedText().empty();
    menu.ItemValue(1, selected && inputMode != kEditReadOnly ? kMenuItemNormal : kMenuItemDisabled);
    menu.ItemValue(2, selected ? kMenuItemNormal : kMenuItemDisabled);
    const bool canPaste = inputMode != kEditReadOnly && !Clipboard().ReadText(Owner()).empty();
    menu.ItemValue(3, canPaste ? kMenuItemNormal : kMenuItemDisabled);
    // 1 draws as normal.
    menu.ItemValue(5, buffer.Length() == 0 ? kMenuItemDisabled : 1);
    g_menuShow(menu, EP_WINDOW, Self());
}

LRESULT EditBox::OnImeComposition(LPARAM lParam) {
    if ((lParam & GCS_RESULTSTR) == 0) return -1;
    // A byte held from a key before the input method's turn is a character of its own, and came
    // first: neither the result nor its characters are its trail.
    InsertTyped(typed_.EndHalf());
    const std::string result = Ime().ResultString(EP_WINDOW);
    // Results of ASCII characters only arrive as WM_CHAR.
    if (!HasNonAsciiByte(result)) return -1;
    InsertTextHere(result);
    // Answered, so that the host does not pass it on: passed on, the result would come back as
    // WM_CHAR and parts of it would be inserted twice. Input methods that send it as characters
    // all the same have them dropped.
    typed_.ExpectRepeat(result);
    return 0;
}

void EditBox::OnCharacter(WPARAM wParam) {
    // Tab, Enter, Backspace, Escape and Delete are keys, not text.
    if (wParam < 28 || wParam == 127) {
        InsertTyped(typed_.EndHalf());
        return;
    }
    InsertTyped(typed_.Take(wParam));
}

void EditBox::InsertTyped(const TypedText& text) {
    if (text.refused) MessageBeep(MB_OK);
    if (!text.bytes.empty()) InsertTextHere(text.bytes);
}

void EditBox::EndTyping() {
    InsertTyped(typed_.EndHalf());
    typed_.ForgetRepeat();
}

// ---- Keys and editing.

LRESULT EditBox::OnKey(UINT key, LPARAM, bool command) {
    const bool control = GetKeyState(VK_CONTROL) < 0 || command;
    if (control) {
        // Nothing of a hidden text can be selected, copied or cut.
        if (inputMode == kEditPassword) return 0;
        return OnControlKey(key);
    }
    switch (key) {
    case VK_RETURN:
        if (multiLine) InsertTextHere(kLineBreak);
        return 0;
    case VK_BACK:
        if (!DeleteSelectionHere(false)) {
            anchor = caret;
            if (CharacterCount(buffer, caret.line) == 0 || caret.column == 0) {
                if (caret.line > 1) {
                    --caret.line;
                    caret.column = CharacterCount(buffer, caret.line);
                } else {
                    caret.column = 0;
                }
            } else {
                --caret.column;
            }
            DeleteSelectionHere(false);
        }
        return 0;
    case VK_DELETE:
        // Without a selection Delete removes nothing.
        DeleteSelectionHere(false);
        return 0;
    case VK_UP:
    case VK_DOWN:
        if (!multiLine) return 0;
        [[fallthrough]];
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
        caret = MoveCaret(buffer, caret, key, multiLine != 0);
        if (!(GetKeyState(VK_SHIFT) < 0 && inputMode != kEditPassword)) anchor = caret;
        AfterCaretMove();
        return 0;
    case VK_SPACE:
        return 0;
    default:
        return -1;
    }
}

LRESULT EditBox::OnControlKey(UINT key) {
    switch (key) {
    case kEditSelectAll:
        anchor = EditPosition{1, 0};
        caret = EndOfText(buffer);
        verticalOffset = Trunc(layout.y - (static_cast<float>(buffer.TextHeight()) - layout.height));
        PlaceCaretAt(true);
        Paint();
        return 0;
    case kEditCopy: {
        const std::string selected = GetSelectedText();
        if (!selected.empty()) Clipboard().WriteText(Owner(), selected);
        return 0;
    }
    case kEditPaste: {
        const std::string pasted = Clipboard().ReadText(Owner());
        if (!pasted.empty()) InsertTextHere(pasted);
        return 0;
    }
    case kEditCut: {
        if (inputMode == kEditReadOnly) return -1;
        const std::string selected = GetSelectedText();
        // The selection goes only once the clipboard holds it.
        if (!selected.empty() && Clipboard().WriteText(Owner(), selected)) DeleteSelectionHere(false);
        return 0;
    }
    default:
        return -1;
    }
}

void EditBox::AfterCaretMove() {
    PlaceCaretAt(true);
    UpdateScrollBars(false, true);
    Paint();
    PaintCaret(HasFocus(), true);
}

// Both reach the change callback, so they run as the host's calls.
void EditBox::InsertText(std::string_view text) {
    RunAsHostCall([&] { InsertTextHere(text); });
}

bool EditBox::DeleteSelection(bool quiet) {
    return RunAsHostCall([&] { return DeleteSelectionHere(quiet); });
}

void EditBox::InsertTextHere(std::string_view text) {
    if (inputMode == kEditReadOnly || text.empty()) return;
    const bool password = inputMode == kEditPassword;
    // A single-line box takes the first line; the box's own text after the caret stays.
    const std::string_view firstLine = multiLine ? text : text.substr(0, std::min(text.find(kLineBreak), text.size()));
    const int a = OffsetFromLineColumn(anchor.line, anchor.column);
    const int b = OffsetFromLineColumn(caret.line, caret.column);
    const PasswordCopy before(buffer.GetRange(1, std::min(a, b)), password);
    const PasswordCopy after(buffer.GetRange(std::max(a, b), buffer.Length() + 1), password);
    // A fresh copy made in one piece: one grown in place would give back its shorter block unwiped.
    const PasswordCopy kept(ComposeText({before.text, after.text}), password);
    const PasswordCopy filtered(FilterForInputMode(inputMode, firstLine, kept.text, multiLine != 0), password);
    const std::string& inserted = filtered.text;
    if (inserted.empty()) return;

    const RectF measuring = MeasuringLayout(layout, scrollBars);
    DeleteSelectionHere(true);
    buffer.InsertAt(OffsetFromLineColumn(caret.line, caret.column), inserted, multiLine);
    int extra = 0;
    if (multiLine) {
        std::wstring wide = AnsiToWide(inserted);
        RectF bounds;
        extra = Measurer().MeasureText(wide, measuring, bounds) ? Trunc(bounds.height) : buffer.LineHeight();
        if (password) WipeText(wide);
    }
    caret = anchor = CaretAfterInsert(buffer, caret, inserted, multiLine != 0);
    Measure();
    if (caret.line == buffer.LineCount())
        verticalOffset = Trunc(layout.y - (static_cast<float>(buffer.TextHeight()) - layout.height));
    PlaceCaretAt(true, extra);
    UpdateScrollBars(false, true);
    Paint();
    PaintCaret(HasFocus(), true);
    FireChange();
}

bool EditBox::DeleteSelectionHere(bool quiet) {
    if (inputMode == kEditReadOnly) return true;
    if (anchor == caret) return false;
    const int a = OffsetFromLineColumn(anchor.line, anchor.column);
    const int b = OffsetFromLineColumn(caret.line, caret.column);
    if (a < b) caret = anchor;
    else anchor = caret;
    buffer.DeleteRange(a, b, multiLine);
    Measure();
    PlaceCaretAt(true);
    if (!buffer.IsValidLine(firstVisibleLine)) firstVisibleLine = 0;
    UpdateScrollBars(false, true);
    Paint();
    PaintCaret(HasFocus(), true);
    if (!quiet) FireChange();
    return true;
}

// ---- Painting.

void EditBox::Paint(bool remeasure) {
    PaintContext context;
    if (!BeginElementPaint(*this, context)) return;
    GpGraphics* graphics = context.graphics;
    const RectF p = context.rect;
    // The back reaches the border on every side: no see-through line inside it.
    FillSolidRect(graphics, p, backColour);
    DrawBorder(graphics, p, border);

    textArea = TextAreaFor(p, multiLine != 0, Measurer().FontHeight());
    layout = textArea;
    PaintHook(context, layout);
    UpdateScrollBars(true, false);
    if (remeasure) {
        Measure();
        UpdateScrollBars(false, true);
    }
    PaintLines(context);
    if (GetKeyFocusElement(EP_HOST) == Self()) {
        // Around the text, inside the border.
        RectF outline = textArea;
        outline.y -= 1;
        if (multiLine) outline.height += 1;
        DrawBorder(graphics, outline, kBorderDashed);
    }
    EndElementPaint(*this, context);
}

void EditBox::PaintLines(PaintContext& context) {
    firstVisibleLine = LineFromPoint(buffer, static_cast<float>(-verticalOffset), firstVisibleLine);
    const float visibleBottom = layout.height - static_cast<float>(verticalOffset);
    for (int line = std::max(firstVisibleLine, 1); line <= buffer.LineCount(); ++line) {
        const RectF lineRect = buffer.GetLineRect(line);
        PaintLine(line, lineRect, context);
        if (lineRect.Bottom() - visibleBottom > kFloatTolerance) break;
    }
}

void EditBox::PaintLine(int line, const RectF& lineRect, PaintContext& context) {
    GpGraphics* graphics = context.graphics;
    // Moved by the offsets and grown by them, so that the rectangle still reaches the text's end.
    RectF drawn = lineRect;
    drawn.x += static_cast<float>(horizontalOffset) + static_cast<float>(Trunc(layout.x));
    drawn.y += static_cast<float>(verticalOffset) + static_cast<float>(Trunc(layout.y));
    drawn.width -= static_cast<float>(horizontalOffset);
    drawn.height -= static_cast<float>(verticalOffset);
    std::string shown = buffer.GetLine(line, std::nullopt, true);
    // A selected empty line shows a highlight one space wide.
    if (shown.empty()) shown.push_back(' ');
    const std::wstring wide = AnsiToWide(shown);
    const Gdiplus::RectF area = ToGdip(drawn);

    ClipToRect(graphics, layout, Gdiplus::CombineModeReplace);
    gdip::GdipDrawString(graphics, wide.c_str(), -1, font, &area, format_.get(), textBrush_.get());

    const std::optional<CharacterRun> run =
        SelectedRunOfLine(anchor, caret, line, static_cast<int>(wide.size()));
    std::vector<RectF> rows;
    if (run && Measurer().MeasureRange(wide, run->first, run->count, drawn, rows)) {
        GpRegion* created = nullptr;
        if (gdip::GdipCreateRegion(&created) == Gdiplus::Ok) {
            const RegionPtr region(created);
            gdip::GdipSetEmpty(created);
            const float raise = multiLine ? 2.0f : 3.0f;
            const bool wrapped = lineRect.height - static_cast<float>(buffer.LineHeight()) > 3;
            for (RectF q : rows) {
                q.y -= raise;
                q.height += wrapped ? 3.0f : 4.0f;
                FillSolidRect(graphics, q, kSelectionColour);
                DrawBorder(graphics, q, kSelectionColour);
                const Gdiplus::RectF r = ToGdip(q);
                gdip::GdipCombineRegionRect(created, &r, Gdiplus::CombineModeUnion);
            }
            // The selected characters show white on blue.
            ClipToRegion(graphics, created, Gdiplus::CombineModeIntersect);
            const BrushPtr white = MakeSolidBrush(kSelectedTextColour);
            gdip::GdipDrawString(graphics, wide.c_str(), -1, font, &area, format_.get(), white.get());
        }
    }
    ClearClip(graphics);
}

void EditBox::PaintCaret(bool show, bool restart) {
    HostWindow* host = Host();
    if (!host || host->HP_BUSY) return;
    if (!CaretIsVisible(layout, caretRect, lastCaretRect.height)) return;
    PaintContext context;
    if (!BeginElementPaint(*this, context, std::nullopt, 0)) return;
    const float x = caretRect.x + EP_RECT.x, y = caretRect.y + EP_RECT.y;
    if (show && restart) {
        if (t_caretOwner == this) SetCaretPos(Trunc(x), Trunc(y));
        blinkCounter = 1;
    }
    blinkCounter += show ? 1 : -1;
    if (show) DrawCaretOnBackBuffer(context, *host, x, y, caretRect.height);
    else EraseCaretFromBackBuffer(EP_WINDOW, *host, x, y, caretRect.height);
    EndElementPaint(*this, context);
}

}  // namespace toolkit
