/*
 * Loads a shared module, looks up an entry point in it by name and calls it with the caller's
 * arguments. Both functions offered to callers take the same road, LoadModule and then Find. Each
 * of these two steps writes its own line on err when it fails, so the callers just test for
 * nullptr.
 */
#include "app/window_loader.h"

#include <dlfcn.h>

#include "platform/paths.h"
#include "platform/translation.h"

namespace tintora {
namespace {

constexpr char kModuleName[] = "tintora-window.so";

// The module, loaded once and kept for the rest of the process; nullptr after a line on err.
void* LoadModule(std::ostream& err) {
    // A failed load leaves this nullptr, so the next call tries both paths again.
    static void* module = nullptr;
    if (module != nullptr)
        return module;
    const std::string directory = GetModuleDirectory();
    std::string reason;
    for (const std::string& path :
         {directory + "/" + kModuleName,
          directory + "/" + TINTORA_WINDOW_MODULE_DIR + "/" + kModuleName}) {
        // Only these two paths are tried, never the library search path.
        module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module != nullptr)
            return module;
        // The text is copied at once, since a later dlopen may replace it.
        if (reason.empty())
            reason = dlerror();
    }
    err << "tintora: " << TrFormat("the window cannot open: %1%", {reason}) << '\n';
    return nullptr;
}

// The cast is unchecked, so Function must match the signature the module exports under name.
template <typename Function>
Function* Find(void* module, const char* name, std::ostream& err) {
    void* found = dlsym(module, name);
    if (found == nullptr)
        err << "tintora: " << TrFormat("the window cannot open: %1%", {dlerror()}) << '\n';
    return reinterpret_cast<Function*>(found);
}

}  // namespace

int RunWindowModule(int& argc, char** argv, std::ostream& err) {
    void* module = LoadModule(err);
    if (module == nullptr)
        return 1;
    auto* run = Find<int(int*, char**)>(module, "tintora_run_window", err);
    return run != nullptr ? run(&argc, argv) : 1;
}

void ShowStartupErrorInModule(int& argc, char** argv, const std::string& text, std::ostream& err) {
    void* module = LoadModule(err);
    if (module == nullptr)
        return;
    auto* show = Find<void(int*, char**, const char*)>(module, "tintora_show_startup_error", err);
    if (show != nullptr)
        show(&argc, argv, text.c_str());
}

}  // namespace tintora
