/*
 * Looks texts up through an installed translator function and falls back on the Croatian source
 * when there is none or it returns nothing. Translator and generation number are shared atomics:
 * setTranslator changes both, and CachedText keeps the generation beside its text to tell when
 * that is out of date. filled and counted put values into the finished forms.
 */
#include "core/language/translation.h"

#include <algorithm>

namespace ravnalo {

namespace {

std::atomic<Translator> installed{nullptr};
std::atomic<unsigned> generation{1};

// The form with its "%n" replaced by the count.
std::string filledCount(std::string_view form, const std::string& digits) {
    std::string result;
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] == '%' && i + 1 < form.size() && form[i + 1] == 'n') {
            result += digits;
            ++i;
        } else {
            result += form[i];
        }
    }
    return result;
}

} // namespace

void setTranslator(Translator translator) {
    // Stored before the generation rises, so a thread that sees the new number also finds the new
    // translator.
    installed.store(translator, std::memory_order_release);
    generation.fetch_add(1, std::memory_order_acq_rel);
}

unsigned languageGeneration() {
    return generation.load(std::memory_order_acquire);
}

std::string translated(const char* context, const char* croatian) {
    if (const Translator translator = installed.load(std::memory_order_acquire)) {
        // -1 marks a text without a count.
        std::string text = translator(context, croatian, -1);
        if (!text.empty()) {
            return text;
        }
    }
    return croatian;
}

std::string filled(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string result;
    result.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t which = static_cast<std::size_t>(text[i + 1] - '1');
            // A placeholder without a value stays as written. Inserted values are not scanned
            // again, so a "%2" inside one survives: "%1 od %2" with 3 and 7 gives "3 od 7".
            if (which < values.size()) {
                result += values.begin()[which];
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

std::string translated(MarkedText text) {
    return translated(text.context, text.croatian);
}

std::string counted(MarkedCount text, std::int64_t n, const char* one, const char* few) {
    const std::string digits = std::to_string(n);
    if (const Translator translator = installed.load(std::memory_order_acquire)) {
        // Capped to fit an int for choosing the form; the digits shown still come from the full n.
        const int count = static_cast<int>(std::min<std::int64_t>(n, 1000000000));
        const std::string form = translator(text.context, text.many, count);
        if (!form.empty()) {
            return filledCount(form, digits);
        }
    }
    // The Croatian plural rule: 1 and 21 take one, 2 to 4 and 22 take few, while 11 to 14 and the
    // rest take many.
    const std::int64_t lastTwo = n % 100;
    const std::int64_t last = n % 10;
    const char* form = (last == 1 && lastTwo != 11)                                 ? one
                       : (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) ? few
                                                                                    : text.many;
    return filledCount(form, digits);
}

void CachedText::refresh() const {
    // Read before the text: if the translator changes in between, the older number is kept and the
    // text still counts as stale.
    generation_ = languageGeneration();
    text_ = translated(source_);
}

} // namespace ravnalo
