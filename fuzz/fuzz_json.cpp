// The order-preserving JSON reader on arbitrary text: a document or a located error, never a
// crash or a hang; what it reads prints back to a text that reads the same again.
#include "common/error.h"
#include "fuzzload.h"
#include "load/jsonvalue.h"

#include <cstdlib>

using namespace tolvaren;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TJsonValue value;
    try {
        value = parseJson(fuzzText(data, size), QStringLiteral("fuzz"));
    } catch (const Error &) {
        return 0;
    }
    const QString printed = value.toJson();
    if (parseJson(printed).toJson() != printed)
        std::abort();
    int counter = 1;
    const TJsonWalkCallback count = [](const TJsonWalkEvent &e) { (void)e.kind; };
    if (value.isObject()) {
        WalkJsonObject(value, count, {}, 3, counter, {}, 0);
        FindJsonPair(value, QStringLiteral("a"));
    } else if (value.isArray()) {
        WalkJsonArray(value, count, {}, 0, counter, {}, 0);
        FindJsonPairInArray(value, QStringLiteral("a"));
    }
    return 0;
}
