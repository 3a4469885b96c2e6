/*
 * Presents a window's controls to screen readers through MSAA. AnswerClientObject wraps the window
 * in a ClientAccessible, whose methods first check that the manager and window still exist, then
 * turn a child id into a control by walking the control tree again. Nothing about the controls is
 * cached, so an id is only a position in the current list and may mean another control once
 * controls appear, hide or move in the tree. AccessibleChildId uses the same walk in reverse,
 * which keeps its ids in step with the object's answers.
 */
#include "lumo/core/accessible_window.h"

#include <oleacc.h>

#include <algorithm>
#include <string>

#include "lumo/core/mcontrol.h"
#include "lumo/core/paint_manager.h"

// __uuidof(IAccessible) rather than IID_IAccessible: MinGW's liboleacc and
// libuuid both define that symbol, and linking both fails.

namespace {

// Walks parents before children, which fixes the numbering. A hidden control drops its whole
// subtree, while one without a role or with an empty rectangle is only left out itself: a panel
// with no role holding two buttons yields the buttons as ids 1 and 2.
void Collect(MControl* control, std::vector<MControl*>* out) {
  if (!control->IsVisible()) return;
  // A control with no place on the window is as absent for a reader as for the eye.
  if (control->AccessibleRole() != 0 && !control->GetRect().IsRectEmpty()) out->push_back(control);
  for (MControl* child : control->GetControls()) Collect(child, out);
}

// Empty text is a success without a value: a null string and S_FALSE. Otherwise the caller owns
// the new BSTR and must free it.
HRESULT ReturnText(const std::wstring& text, BSTR* out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

void SetLong(VARIANT* out, long value) {
  VariantInit(out);
  out->vt = VT_I4;
  out->lVal = value;
}

// The client area of one window. Every answer looks the controls up anew,
// so ids stay those of the events raised at the same moment.
class ClientAccessible final : public IAccessible {
 public:
  // Shares the cell that holds the manager pointer rather than copying the pointer, so the object
  // notices when the cell is cleared, however long a reader keeps it.
  ClientAccessible(std::shared_ptr<PaintManager*> source, HWND window) : source_(std::move(source)), window_(window) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != __uuidof(IAccessible)) return E_NOINTERFACE;
    *out = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    // Returns the local copy because the object, and references_ with it, may be gone by now.
    return left;
  }

  // Readers use the IAccessible methods; the object has no type library to script it by.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    if (!Live()) return CO_E_OBJNOTCONNECTED;
    // The parent is the system's own accessible object for the window frame, which encloses this
    // client area.
    return AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    if (!Live()) return CO_E_OBJNOTCONNECTED;
    *count = static_cast<LONG>(Controls().size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    MControl* control = nullptr;
    // The lookup only validates the id, so a bad one gives an error. For a valid one, S_FALSE with
    // a null object tells the reader to keep asking this object with the child id.
    const HRESULT found = Find(child, &control);
    return FAILED(found) ? found : S_FALSE;  // simple elements: no object of their own
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    MControl* control = nullptr;
    const HRESULT found = Find(child, &control);
    if (FAILED(found)) return found;
    if (control) return ReturnText(control->AccessibleName(), name);
    // The client area is named by the window title, of which at most 255 characters fit beside the
    // terminator.
    wchar_t title[256] = L"";
    GetWindowTextW(window_, title, 256);
    return ReturnText(title, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    MControl* control = nullptr;
    const HRESULT found = Find(child, &control);
    if (FAILED(found)) return found;
    return ReturnText(control ? control->AccessibleValue() : L"", value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override { return NoText(child, text); }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    MControl* control = nullptr;
    const HRESULT found = Find(child, &control);
    if (FAILED(found)) return found;
    SetLong(role, control ? control->AccessibleRole() : ROLE_SYSTEM_CLIENT);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    MControl* control = nullptr;
    const HRESULT found = Find(child, &control);
    if (FAILED(found)) return found;
    long window_state = STATE_SYSTEM_FOCUSABLE | (GetFocus() == window_ ? STATE_SYSTEM_FOCUSED : 0);
    SetLong(state, control ? control->AccessibleState() : window_state);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override { return NoText(child, text); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    if (topic) *topic = 0;
    return NoText(child, file);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override { return NoText(child, text); }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    VariantInit(focus);
    PaintManager* manager = Live();
    if (!manager) return CO_E_OBJNOTCONNECTED;
    // A focused control that is not in the accessible list, for instance one without a role, gives
    // 0 here, and so does no focused control at all.
    const long id = AccessibleChildId(manager->GetControls(), manager->GetFocusControl());
    if (id > 0) {
      SetLong(focus, id);
    } else if (GetFocus() == window_) {
      SetLong(focus, CHILDID_SELF);
    }
    return focus->vt == VT_EMPTY ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    VariantInit(selection);
    return Live() ? S_FALSE : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* text) override { return NoText(child, text); }
  // Taking the focus is the one selection a reader may ask of a control.
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    MControl* control = nullptr;
    const HRESULT found = Find(child, &control);
    if (FAILED(found)) return found;
    // The flag must be SELFLAG_TAKEFOCUS alone, not combined with others. The client area itself
    // and controls that cannot take the focus are refused too.
    if (flags != SELFLAG_TAKEFOCUS || !control || !(control->AccessibleState() & STATE_SYSTEM_FOCUSABLE)) {
      return DISP_E_MEMBERNOTFOUND;
    }
    // Find has just succeeded, so the manager behind Live is not null here.
    Live()->SetFocusControl(control);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    MControl* control = nullptr;
    const HRESULT found = Find(child, &control);
    if (FAILED(found)) return found;
    RECT rect{};
    if (control) {
      rect = control->GetRect();
    } else {
      GetClientRect(window_, &rect);
    }
    // The rectangle is passed as two points, which converts both corners to the screen coordinates
    // MSAA expects. Width and height are taken after that.
    MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG, VARIANT, VARIANT* end) override {
    if (end) VariantInit(end);
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    if (!Live()) return CO_E_OBJNOTCONNECTED;
    // Readers pass screen coordinates, while control rectangles are relative to the client area.
    POINT point{x, y};
    ScreenToClient(window_, &point);
    RECT client{};
    GetClientRect(window_, &client);
    if (!PtInRect(&client, point)) return S_FALSE;
    const std::vector<MControl*> controls = Controls();
    long hit = CHILDID_SELF;
    for (size_t i = 0; i < controls.size(); ++i) {
      // There is no early exit, so the last match wins: later controls are drawn over earlier ones
      // and children follow their parents. If a point lies in a group with id 1 and its button
      // with id 3, the answer is 3. With no match it stays CHILDID_SELF.
      if (controls[i]->GetRect().PtInRect(CPoint(point))) hit = static_cast<long>(i + 1);
    }
    SetLong(out, hit);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Private, so that the object can only be destroyed through Release.
  ~ClientAccessible() = default;

  // Both tests are needed: the cell may be cleared, or the window handle may no longer name a
  // window.
  PaintManager* Live() const { return *source_ && IsWindow(window_) ? *source_ : nullptr; }
  // Dereferences Live without a test, so callers must have checked it first, directly or through
  // Find.
  std::vector<MControl*> Controls() const { return AccessibleControls(Live()->GetControls()); }

  // The control a child id names; null for the client area itself.
  HRESULT Find(const VARIANT& child, MControl** control) const {
    *control = nullptr;
    if (!Live()) return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) return S_OK;
    const std::vector<MControl*> controls = Controls();
    // Ids start at 1: with three controls, 1 to 3 are valid and map to indexes 0 to 2. A reader's
    // older id beyond the present list ends here as E_INVALIDARG.
    if (child.lVal < 1 || child.lVal > static_cast<long>(controls.size())) return E_INVALIDARG;
    *control = controls[static_cast<size_t>(child.lVal - 1)];
    return S_OK;
  }
  // Shared answer for properties that are not offered: a bad id or a closed window still gives its
  // error, a valid child gives S_FALSE and a null string.
  HRESULT NoText(const VARIANT& child, BSTR* text) const {
    if (!text) return E_POINTER;
    *text = nullptr;
    MControl* control = nullptr;
    const HRESULT found = Find(child, &control);
    return FAILED(found) ? found : S_FALSE;
  }

  // Starts at 1 for the creator, which AnswerClientObject gives up once the object has been handed
  // over.
  LONG references_ = 1;
  std::shared_ptr<PaintManager*> source_;
  HWND window_;
};

}  // namespace

std::vector<MControl*> AccessibleControls(const std::vector<MControl*>& tops) {
  std::vector<MControl*> out;
  for (MControl* top : tops) Collect(top, &out);
  return out;
}

long AccessibleChildId(const std::vector<MControl*>& tops, const MControl* control) {
  if (!control) return 0;
  const std::vector<MControl*> controls = AccessibleControls(tops);
  const auto it = std::find(controls.begin(), controls.end(), control);
  // Adding 1 keeps 0 free to mean "not in the list"; the first control gets 1.
  return it == controls.end() ? 0 : static_cast<long>(it - controls.begin() + 1);
}

LRESULT AnswerClientObject(const std::shared_ptr<PaintManager*>& source, HWND window, WPARAM wparam) {
  auto* object = new ClientAccessible(source, window);
  const LRESULT result = LresultFromObject(__uuidof(IAccessible), wparam, object);
  // LresultFromObject holds a reference of its own when it succeeds. Dropping the creator's leaves
  // the object to the reader, or deletes it at once if the call failed.
  object->Release();
  return result;
}
