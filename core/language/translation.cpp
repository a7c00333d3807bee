#include "core/language/translation.h"

namespace ravnalo {

namespace {

std::atomic<Translator> installed{nullptr};
std::atomic<unsigned> generation{1};

} // namespace

void setTranslator(Translator translator) {
    installed.store(translator, std::memory_order_release);
    generation.fetch_add(1, std::memory_order_acq_rel);
}

unsigned languageGeneration() {
    return generation.load(std::memory_order_acquire);
}

std::string translated(const char* context, const char* croatian) {
    if (const Translator translator = installed.load(std::memory_order_acquire)) {
        std::string text = translator(context, croatian);
        if (!text.empty()) {
            return text;
        }
    }
    return croatian;
}

std::string translated(MarkedText text) {
    return translated(text.context, text.croatian);
}

void CachedText::refresh() const {
    generation_ = languageGeneration();
    text_ = translated(source_);
}

} // namespace ravnalo
