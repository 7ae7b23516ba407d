// An IAccessible for a window's client area whose parts are drawn without
// windows: each part is a simple element (child ids 1..n) that a subclass
// describes; the client itself answers as the system's own object does,
// except for the role and name a subclass may give it. Make one only once
// w32::Ole() has the calls; link uuid.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include "w32/ole_calls.h"

#include <string>

namespace w32 {

class ElementAccessible : public IAccessible {
  public:
    // What a screen reader reads of one part; `screen` in screen pixels.
    struct Element {
        std::wstring name, value, description, defaultAction;
        bool hasValue = false;
        LONG role = ROLE_SYSTEM_STATICTEXT;
        LONG state = 0;
        RECT screen{};
    };

    // Ready for LresultFromObject; its one reference is the caller's.
    explicit ElementAccessible(HWND hwnd) : hwnd_(hwnd) {
        if (const OleCalls* ole = Ole())
            ole->createStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible,
                                           reinterpret_cast<void**>(&std_));
    }
    ElementAccessible(const ElementAccessible&) = delete;
    ElementAccessible& operator=(const ElementAccessible&) = delete;

    // The window is going: a client that still holds the object is told so
    // from now on, and nothing reaches the window any more.
    void Disconnect() {
        hwnd_ = nullptr;
        if (std_) std_->Release();
        std_ = nullptr;
    }

    // The answer to WM_GETOBJECT for OBJID_CLIENT.
    LRESULT Answer(WPARAM wp) {
        const OleCalls* ole = Ole();
        return ole ? ole->lresultFromObject(IID_IAccessible, wp, this) : 0;
    }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
            IsEqualIID(riid, IID_IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&refs_));
    }
    STDMETHODIMP_(ULONG) Release() override {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: screen readers call IAccessible directly.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                        UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    STDMETHODIMP get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        if (!hwnd_) return RPC_E_DISCONNECTED;
        return std_ ? std_->get_accParent(parent) : S_FALSE;
    }
    STDMETHODIMP get_accChildCount(long* count) override {
        if (!count) return E_POINTER;
        if (!hwnd_) return RPC_E_DISCONNECTED;
        *count = Count();
        return S_OK;
    }
    // The parts are simple elements, not objects of their own.
    STDMETHODIMP get_accChild(VARIANT child, IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!hwnd_) return RPC_E_DISCONNECTED;
        const long id = ChildId(child);
        return id > 0 ? S_FALSE : E_INVALIDARG;
    }
    STDMETHODIMP get_accName(VARIANT child, BSTR* out) override {
        return Text(child, out, &Element::name, [this](VARIANT c, BSTR* o) {
            const std::wstring name = SelfName();
            if (!name.empty()) return Give(name, o);
            return std_ ? std_->get_accName(c, o) : S_FALSE;
        });
    }
    STDMETHODIMP get_accValue(VARIANT child, BSTR* out) override {
        return Text(child, out, &Element::value, [this](VARIANT c, BSTR* o) {
            return std_ ? std_->get_accValue(c, o) : DISP_E_MEMBERNOTFOUND;
        });
    }
    STDMETHODIMP get_accDescription(VARIANT child, BSTR* out) override {
        return Text(child, out, &Element::description, [this](VARIANT c, BSTR* o) {
            return std_ ? std_->get_accDescription(c, o) : S_FALSE;
        });
    }
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* out) override {
        if (!out) return E_POINTER;
        EmptyVariant(out);
        if (!hwnd_) return RPC_E_DISCONNECTED;
        const long id = ChildId(child);
        if (id < 0) return E_INVALIDARG;
        if (id == CHILDID_SELF) {
            const LONG role = SelfRole();
            if (role == 0 && std_) return std_->get_accRole(child, out);
            out->vt = VT_I4;
            out->lVal = role ? role : ROLE_SYSTEM_CLIENT;
            return S_OK;
        }
        Element e;
        if (!Read(id, e)) return E_INVALIDARG;
        out->vt = VT_I4;
        out->lVal = e.role;
        return S_OK;
    }
    STDMETHODIMP get_accState(VARIANT child, VARIANT* out) override {
        if (!out) return E_POINTER;
        EmptyVariant(out);
        if (!hwnd_) return RPC_E_DISCONNECTED;
        const long id = ChildId(child);
        if (id < 0) return E_INVALIDARG;
        if (id == CHILDID_SELF) {
            if (std_) return std_->get_accState(child, out);
            out->vt = VT_I4;
            out->lVal = 0;
            return S_OK;
        }
        Element e;
        if (!Read(id, e)) return E_INVALIDARG;
        out->vt = VT_I4;
        out->lVal = e.state | (IsWindowVisible(hwnd_) ? 0 : STATE_SYSTEM_INVISIBLE);
        return S_OK;
    }
    STDMETHODIMP get_accHelp(VARIANT, BSTR* out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        return hwnd_ ? S_FALSE : RPC_E_DISCONNECTED;
    }
    STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (!file || !topic) return E_POINTER;
        *file = nullptr;
        *topic = 0;
        return hwnd_ ? S_FALSE : RPC_E_DISCONNECTED;
    }
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return Text(child, out, nullptr, [this](VARIANT c, BSTR* o) {
            return std_ ? std_->get_accKeyboardShortcut(c, o) : S_FALSE;
        });
    }
    // While the window has the keyboard, the focus is the part a subclass
    // names, or the client itself.
    STDMETHODIMP get_accFocus(VARIANT* out) override {
        if (!out) return E_POINTER;
        EmptyVariant(out);
        if (!hwnd_) return RPC_E_DISCONNECTED;
        HWND focus = GetFocus();
        if (focus != hwnd_ && !(focus && IsChild(hwnd_, focus))) return S_FALSE;
        const long part = FocusedPart();
        out->vt = VT_I4;
        out->lVal = part > 0 && part <= Count() ? part : CHILDID_SELF;
        return S_OK;
    }
    STDMETHODIMP get_accSelection(VARIANT* out) override {
        if (!out) return E_POINTER;
        EmptyVariant(out);
        return hwnd_ ? S_FALSE : RPC_E_DISCONNECTED;
    }
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* out) override {
        return Text(child, out, &Element::defaultAction, [this](VARIANT c, BSTR* o) {
            return std_ ? std_->get_accDefaultAction(c, o) : DISP_E_MEMBERNOTFOUND;
        });
    }
    STDMETHODIMP accSelect(long flags, VARIANT child) override {
        if (!hwnd_) return RPC_E_DISCONNECTED;
        const long id = ChildId(child);
        if (id < 0) return E_INVALIDARG;
        if (id == CHILDID_SELF && std_) return std_->accSelect(flags, child);
        return DISP_E_MEMBERNOTFOUND;
    }
    STDMETHODIMP accLocation(long* left, long* top, long* width, long* height,
                             VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        if (!hwnd_) return RPC_E_DISCONNECTED;
        const long id = ChildId(child);
        if (id < 0) return E_INVALIDARG;
        if (id == CHILDID_SELF) {
            if (std_) return std_->accLocation(left, top, width, height, child);
            RECT r = ClientOnScreen();
            *left = r.left;
            *top = r.top;
            *width = r.right - r.left;
            *height = r.bottom - r.top;
            return S_OK;
        }
        Element e;
        if (!Read(id, e)) return E_INVALIDARG;
        *left = e.screen.left;
        *top = e.screen.top;
        *width = e.screen.right - e.screen.left;
        *height = e.screen.bottom - e.screen.top;
        return S_OK;
    }
    STDMETHODIMP accNavigate(long dir, VARIANT start, VARIANT* out) override {
        if (!out) return E_POINTER;
        EmptyVariant(out);
        if (!hwnd_) return RPC_E_DISCONNECTED;
        const long id = ChildId(start);
        if (id < 0) return E_INVALIDARG;
        const long n = Count();
        long to = 0;
        if (id == CHILDID_SELF) {
            if (dir == NAVDIR_FIRSTCHILD)
                to = n > 0 ? 1 : 0;
            else if (dir == NAVDIR_LASTCHILD)
                to = n;
            else
                return std_ ? std_->accNavigate(dir, start, out) : S_FALSE;
        } else if (dir == NAVDIR_NEXT || dir == NAVDIR_DOWN || dir == NAVDIR_RIGHT) {
            to = id < n ? id + 1 : 0;
        } else if (dir == NAVDIR_PREVIOUS || dir == NAVDIR_UP || dir == NAVDIR_LEFT) {
            to = id - 1;
        }
        if (to <= 0) return S_FALSE;
        out->vt = VT_I4;
        out->lVal = to;
        return S_OK;
    }
    // A later part lies above an earlier one where they overlap; then the
    // client. A part out of view is not there to hit.
    STDMETHODIMP accHitTest(long x, long y, VARIANT* out) override {
        if (!out) return E_POINTER;
        EmptyVariant(out);
        if (!hwnd_) return RPC_E_DISCONNECTED;
        const POINT pt{x, y};
        for (long id = Count(); id >= 1; --id) {
            Element e;
            if (Read(id, e) && !(e.state & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) &&
                PtInRect(&e.screen, pt)) {
                out->vt = VT_I4;
                out->lVal = id;
                return S_OK;
            }
        }
        const RECT client = ClientOnScreen();
        if (!PtInRect(&client, pt)) return S_FALSE;
        out->vt = VT_I4;
        out->lVal = CHILDID_SELF;
        return S_OK;
    }
    STDMETHODIMP accDoDefaultAction(VARIANT child) override {
        if (!hwnd_) return RPC_E_DISCONNECTED;
        const long id = ChildId(child);
        if (id < 0) return E_INVALIDARG;
        if (id == CHILDID_SELF)
            return std_ ? std_->accDoDefaultAction(child) : DISP_E_MEMBERNOTFOUND;
        return DoDefault(id) ? S_OK : DISP_E_MEMBERNOTFOUND;
    }
    STDMETHODIMP put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  protected:
    virtual ~ElementAccessible() {
        if (std_) std_->Release();
    }
    HWND Window() const { return hwnd_; }
    // The parts: ids 1..Count(), each read afresh.
    virtual long Count() = 0;
    virtual bool Read(long id, Element& out) = 0;
    // The part's default action, carried out later by the window; false
    // when it has none.
    virtual bool DoDefault(long) { return false; }
    // The part with the focus while the window has the keyboard;
    // CHILDID_SELF: the client itself.
    virtual long FocusedPart() { return CHILDID_SELF; }
    // The client's own role and name; 0 and empty keep the system's.
    virtual LONG SelfRole() { return 0; }
    virtual std::wstring SelfName() { return {}; }

    RECT ClientOnScreen() const {
        RECT r{};
        GetClientRect(hwnd_, &r);
        MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

  private:
    // CHILDID_SELF, a part's id, or -1 for what is neither.
    long ChildId(const VARIANT& v) {
        if (v.vt != VT_I4) return -1;
        if (v.lVal == CHILDID_SELF) return CHILDID_SELF;
        return v.lVal > 0 && v.lVal <= Count() ? v.lVal : -1;
    }
    static HRESULT Give(const std::wstring& text, BSTR* out) {
        const OleCalls* ole = Ole();
        *out = ole ? ole->sysAllocStringLen(text.data(), static_cast<UINT>(text.size())) : nullptr;
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    // A text of a part (a null `field` or an empty one: it has none), or the
    // client's own through `self`.
    template <typename Self>
    HRESULT Text(VARIANT child, BSTR* out, std::wstring Element::*field, Self self) {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!hwnd_) return RPC_E_DISCONNECTED;
        const long id = ChildId(child);
        if (id < 0) return E_INVALIDARG;
        if (id == CHILDID_SELF) return self(child, out);
        Element e;
        if (!Read(id, e)) return E_INVALIDARG;
        if (!field) return S_FALSE;
        const std::wstring& text = e.*field;
        if (field == &Element::value && !e.hasValue) return DISP_E_MEMBERNOTFOUND;
        if (text.empty() && field != &Element::value) return S_FALSE;
        return Give(text, out);
    }

    LONG refs_ = 1;
    HWND hwnd_;
    IAccessible* std_ = nullptr;
};

// A window's client object, as a window hands it out: made on the first
// WM_GETOBJECT for OBJID_CLIENT and kept, with COM started on the window's
// thread for it; after Disconnect no client gets one.
class ClientObject {
  public:
    ClientObject() = default;
    ~ClientObject() {
        Disconnect();
        if (comStarted_) Ole()->coUninitialize();
    }
    ClientObject(const ClientObject&) = delete;
    ClientObject& operator=(const ClientObject&) = delete;

    // WM_GETOBJECT: the object `make` returns the first time, for
    // OBJID_CLIENT; false for the objects the system makes itself.
    template <typename Make> bool OnGetObject(WPARAM wp, LPARAM lp, LRESULT& result, Make make) {
        if (gone_ || static_cast<LONG>(static_cast<DWORD>(lp)) != OBJID_CLIENT) return false;
        // The libraries load now, not with the program; without them the
        // system's own object answers.
        const OleCalls* ole = Ole();
        if (!ole) return false;
        // The object is handed over marshalled, which wants COM on this thread.
        if (!comStarted_)
            comStarted_ = SUCCEEDED(ole->coInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        if (!object_) object_ = make();
        result = object_->Answer(wp);
        return true;
    }

    // The window is going: clients still holding the object get nothing.
    void Disconnect() {
        gone_ = true;
        if (!object_) return;
        object_->Disconnect();
        object_->Release();
        object_ = nullptr;
    }

  private:
    ElementAccessible* object_ = nullptr;
    bool comStarted_ = false;
    bool gone_ = false; // disconnected: no new object either
};

} // namespace w32
