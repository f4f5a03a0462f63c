/*
 * Keeps the installed Prompts, created as DialogPrompts on first use; install swaps in another and
 * returns the previous one.
 */
#include "ui/prompts.h"

#include "ui/dialog_prompts.h"

namespace tovra {
namespace {

std::unique_ptr<Prompts>& Installed()
{
    static std::unique_ptr<Prompts> prompts = std::make_unique<DialogPrompts>();
    return prompts;
}

}  // namespace

Prompts& Prompts::current()
{
    return *Installed();
}

std::unique_ptr<Prompts> Prompts::install(std::unique_ptr<Prompts> prompts)
{
    std::swap(Installed(), prompts);
    return prompts;
}

}  // namespace tovra
