// Prints what Windows' UI Automation gives a screen reader of a top-level window: its elements depth first, one a
// line, "depth|control type|name|value|help", in UTF-8. It is a client of the automation core's node functions,
// which it loads at run time, so it runs wherever uiautomationcore.dll provides them (Windows, and Wine).
//
//     vexmor_uia_tree "Vexmor 1.0.2" [seconds to wait for the window, 30 by default]
//
// Exit codes: 0 the tree was printed, 2 wrong arguments, 3 no such window, 4 the automation core refused.
#include <windows.h>

#include <oleauto.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <type_traits>

// The automation core's handle of an element (MinGW's header that declares it does not compile as C++).
DECLARE_HANDLE(HUIANODE);

namespace
{
// The node functions' types, as the Windows SDK declares them.
enum ConditionType
{
    ConditionType_True = 0,
};
struct UiaCondition
{
    ConditionType type;
};
enum TreeScope
{
    TreeScope_Element = 1,
};
enum AutomationElementMode
{
    AutomationElementMode_Full = 1,
};
struct UiaCacheRequest
{
    UiaCondition* viewCondition;
    TreeScope scope;
    PROPERTYID* properties;
    int numProperties;
    int* patterns;
    int numPatterns;
    AutomationElementMode mode;
};

using NodeFromHandle = HRESULT(WINAPI*)(HWND, HUIANODE*);
using GetPropertyValue = HRESULT(WINAPI*)(HUIANODE, PROPERTYID, VARIANT*);
using Navigate = HRESULT(WINAPI*)(HUIANODE, NavigateDirection, UiaCondition*, UiaCacheRequest*, SAFEARRAY**, BSTR*);
using NodeFromVariant = HRESULT(WINAPI*)(VARIANT*, HUIANODE*);
using NodeRelease = BOOL(WINAPI*)(HUIANODE);

struct Core
{
    NodeFromHandle nodeFromHandle = nullptr;
    GetPropertyValue getPropertyValue = nullptr;
    Navigate navigate = nullptr;
    NodeFromVariant nodeFromVariant = nullptr;
    NodeRelease release = nullptr;

    bool load()
    {
        HMODULE dll = LoadLibraryW(L"uiautomationcore.dll");
        if (dll == nullptr)
            return false;
        const auto get = [dll](auto& f, const char* name)
        { f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(reinterpret_cast<void*>(GetProcAddress(dll, name))); };
        get(nodeFromHandle, "UiaNodeFromHandle");
        get(getPropertyValue, "UiaGetPropertyValue");
        get(navigate, "UiaNavigate");
        get(nodeFromVariant, "UiaHUiaNodeFromVariant");
        get(release, "UiaNodeRelease");
        return nodeFromHandle && getPropertyValue && navigate && nodeFromVariant && release;
    }
};

std::string utf8(const wchar_t* text, int length)
{
    if (text == nullptr || length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

std::string property(const Core& core, HUIANODE node, PROPERTYID id)
{
    VARIANT v;
    VariantInit(&v);
    std::string text;
    if (SUCCEEDED(core.getPropertyValue(node, id, &v)))
    {
        if (v.vt == VT_BSTR)
            text = utf8(v.bstrVal, static_cast<int>(SysStringLen(v.bstrVal)));
        else if (v.vt == VT_I4)
            text = std::to_string(v.lVal);
    }
    VariantClear(&v);
    // A line per element: the separators stay the output's own.
    for (char& c : text)
        if (c == '|' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// The node one step from node in a direction, null when there is none.
HUIANODE step(const Core& core, HUIANODE node, NavigateDirection direction)
{
    UiaCondition everything { ConditionType_True };
    UiaCacheRequest request { &everything, TreeScope_Element, nullptr, 0, nullptr, 0, AutomationElementMode_Full };
    SAFEARRAY* data = nullptr;
    BSTR structure = nullptr;
    HUIANODE next = nullptr;
    if (SUCCEEDED(core.navigate(node, direction, &everything, &request, &data, &structure)) && data != nullptr)
    {
        LONG index[2] = { 0, 0 };
        VARIANT v;
        VariantInit(&v);
        if (SUCCEEDED(SafeArrayGetElement(data, index, &v)))
            core.nodeFromVariant(&v, &next);
        VariantClear(&v);
    }
    if (data != nullptr)
        SafeArrayDestroy(data);
    SysFreeString(structure);
    return next;
}

void walk(const Core& core, HUIANODE node, int depth, int& count)
{
    std::printf("%d|%s|%s|%s|%s\n", depth, property(core, node, UIA_ControlTypePropertyId).c_str(),
                property(core, node, UIA_NamePropertyId).c_str(), property(core, node, UIA_ValueValuePropertyId).c_str(),
                property(core, node, UIA_HelpTextPropertyId).c_str());
    // Line by line: a reader waiting on the tree still has what came before a call that never answers.
    std::fflush(stdout);
    ++count;
    for (HUIANODE child = step(core, node, NavigateDirection_FirstChild); child != nullptr;)
    {
        walk(core, child, depth + 1, count);
        HUIANODE next = step(core, child, NavigateDirection_NextSibling);
        core.release(child);
        child = next;
    }
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::fprintf(stderr, "usage: vexmor_uia_tree WINDOW-TITLE [SECONDS]\n");
        return 2;
    }
    const int seconds = argc == 3 ? _wtoi(argv[2]) : 30;
    HWND window = nullptr;
    for (int i = 0; i < 10 * seconds && window == nullptr; ++i)
        if ((window = FindWindowW(nullptr, argv[1])) == nullptr)
            Sleep(100);
    if (window == nullptr)
    {
        std::fprintf(stderr, "vexmor_uia_tree: no window titled %ls\n", argv[1]);
        return 3;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    Core core;
    HUIANODE root = nullptr;
    if (!core.load() || FAILED(core.nodeFromHandle(window, &root)) || root == nullptr)
    {
        std::fprintf(stderr, "vexmor_uia_tree: the automation core gives no element for the window\n");
        return 4;
    }
    int count = 0;
    walk(core, root, 0, count);
    core.release(root);
    std::fprintf(stderr, "vexmor_uia_tree: %d elements\n", count);
    return 0;
}
