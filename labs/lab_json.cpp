/*
 * Turns a lab into compact JSON and back. Writing builds nested Qt objects and then splices the
 * format's name and version in front of the finished text. Reading first refuses bytes that are
 * too large, not JSON, foreign or of a newer version, then walks the tree with field readers that
 * share one fault record. A lab is handed out only when that record is still empty and labProblem
 * has no objection either. The keys and the spellings of modes, units and colours appear in both
 * halves, so a change to one half needs the same change in the other.
 */
#include "labs/lab_json.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace ravnalo::labs {

namespace {

// The length is passed on, so a zero byte inside the text does not cut it short.
QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toStd(const QString& text) {
    return text.toUtf8().toStdString();
}

// ---- writing ----

// Points as one flat array, x then y: a lab of many points stays a few bytes a number.
QJsonArray pixelArray(const std::vector<PicturePixel>& points) {
    QJsonArray flat;
    for (const PicturePixel& p : points) {
        flat.append(p.x);
        flat.append(p.y);
    }
    return flat;
}

QJsonArray lineArray(const std::vector<LinePoint>& points) {
    QJsonArray flat;
    for (const LinePoint& p : points) {
        flat.append(p.x);
        flat.append(p.y);
    }
    return flat;
}

// JSON numbers are doubles here, exact for whole numbers up to 2^53. readFile accepts sizes up to
// 2^50, so a size it takes has lost nothing on the way.
QJsonObject fileObject(const LabFile& file) {
    return QJsonObject{{"path", fromStd(file.path)},
                       {"bytes", static_cast<double>(file.bytes)},
                       {"sha256", fromStd(file.sha256)}};
}

// The kind of origin is not written as a field: the reader tells it from which of the keys "file",
// "example" or "vectorLine" is there. With Kind::None none of them is written.
QJsonObject pictureObject(const MeasuredPicture& picture, const PictureOrigin& origin) {
    QJsonObject object{
        {"name", fromStd(picture.fileName)}, {"width", picture.width}, {"height", picture.height}};
    switch (origin.kind) {
    case PictureOrigin::Kind::None:
        break;
    case PictureOrigin::Kind::File:
        object.insert("file", fileObject(origin.file));
        break;
    case PictureOrigin::Kind::Example:
        object.insert("example", fromStd(origin.example));
        break;
    case PictureOrigin::Kind::VectorLine:
        object.insert("vectorLine", QJsonObject{{"file", fileObject(origin.file)},
                                                {"layer", origin.layer},
                                                {"feature", origin.feature},
                                                {"part", origin.part},
                                                {"degrees", origin.degrees}});
        break;
    }
    // Written whatever the origin is, and left out when the picture has no line frame; readPicture
    // treats the missing key the same way.
    if (picture.line) {
        const LineFrame& f = *picture.line;
        object.insert("lineFrame", QJsonObject{{"left", f.left},
                                               {"top", f.top},
                                               {"metresPerPixel", f.metresPerPixel},
                                               {"degrees", f.degrees},
                                               {"centreLon", f.centre.lon},
                                               {"centreLat", f.centre.lat},
                                               {"metresPerUnit", f.metresPerUnit}});
    }
    return object;
}

// The scale and the trace are left out when the record has none, so a missing key stands for an
// empty optional. The other parts are written in any case, even when their lists are empty.
QJsonObject measurementObject(const LabMeasurement& m) {
    const FinishedMeasurement& r = m.record;
    QJsonObject object{{"picture", pictureObject(r.picture, m.origin)}};
    object.insert("view", QJsonObject{{"left", r.view.left},
                                      {"top", r.view.top},
                                      {"scale", r.view.scale},
                                      {"areaWidth", r.view.area.width},
                                      {"areaHeight", r.view.area.height}});
    if (r.scale) {
        // The length is in metres per pixel whichever unit is named; "km" or "m" only carries the
        // kilometres flag, and no number is converted.
        object.insert("scale", QJsonObject{{"metresPerPixel", r.scale->metresPerPixel},
                                           {"unit", r.scale->kilometres ? "km" : "m"}});
    }
    object.insert("twoPass", QJsonObject{{"pointsN", r.twoPass.pointsN},
                                         {"pointsN1", r.twoPass.pointsN1},
                                         {"ratioS", r.twoPass.ratioS}});
    QJsonArray passes;
    for (const PassRecord& pass : r.passes) {
        passes.append(QJsonObject{
            {"ruler", pass.ruler}, {"viewScale", pass.scale}, {"points", pixelArray(pass.points)}});
    }
    object.insert("passes", passes);
    QJsonArray ticks;
    // null: the user has not ticked the pass, and the band of trusted rulers decides.
    for (const FitTick& tick : r.fitIncluded) {
        ticks.append(tick.chosen() ? QJsonValue(tick.in()) : QJsonValue(QJsonValue::Null));
    }
    object.insert("fitIncluded", ticks);
    if (r.trace) {
        object.insert("trace", QJsonObject{{"closed", r.trace->closed},
                                           {"points", lineArray(r.trace->points)}});
    }
    return object;
}

// The inverse of modeOf. Idle leaves the switch and shares the last return with any value outside
// the enumeration, so the file gets a name that modeOf knows.
const char* modeName(PassMode mode) {
    switch (mode) {
    case PassMode::NthPass:
        return "nth";
    case PassMode::NextPass:
        return "next";
    case PassMode::Idle:
        break;
    }
    return "idle";
}

// The lowest byte is red, the third is blue, the reverse of the order in the text: 0x112233 has
// red 0x33, green 0x22 and blue 0x11 and becomes "#332211". Each part is padded to two digits,
// since colourValue insists on seven characters.
QString colourName(std::int32_t colour) {
    const auto red = colour & 0xFF;
    const auto green = (colour >> 8) & 0xFF;
    const auto blue = (colour >> 16) & 0xFF;
    return QStringLiteral("#%1%2%3")
        .arg(red, 2, 16, QLatin1Char('0'))
        .arg(green, 2, 16, QLatin1Char('0'))
        .arg(blue, 2, 16, QLatin1Char('0'));
}

// ---- reading ----

// The first thing found wrong, with where it was found.
struct Fault {
    QString what;
    QString where;
    // The text alone decides, so a fault recorded with an empty text would not count as one.
    bool any() const { return !what.isEmpty(); }
};

// An object's fields, each read with its type and range checked; the first fault is kept
// and every later read gives a harmless value.
class Fields {
public:
    // Holds the fault by reference, so the Fault must outlive this object and the nested ones made
    // from it. The object itself is copied, so a temporary may be passed in.
    Fields(const QJsonObject& object, QString where, Fault& fault)
        : object_(object), where_(std::move(where)), fault_(fault) {}

    // True for a key whose value is null as well, unlike a test of the value's type.
    bool has(const char* key) const { return object_.contains(QLatin1String(key)); }

    QJsonValue value(const char* key) const { return object_.value(QLatin1String(key)); }

    // Optional means that the key may be absent. A key that is there with another type, null
    // included, is a fault even when required is false. The nested reader carries the longer path
    // and the same fault record.
    std::optional<Fields> object(const char* key, bool required = true) const {
        const QJsonValue v = value(key);
        if (v.isUndefined() && !required) {
            return std::nullopt;
        }
        if (!v.isObject()) {
            fail(key, QCoreApplication::translate("LabFile", "nedostaje ili nije objekt"));
            return std::nullopt;
        }
        return Fields(v.toObject(), path(key), fault_);
    }

    // An empty list comes back for an absent optional key as well as for a fault, so only the
    // fault record tells the two apart.
    QJsonArray array(const char* key, bool required = true) const {
        const QJsonValue v = value(key);
        if (v.isUndefined() && !required) {
            return {};
        }
        if (!v.isArray()) {
            fail(key, QCoreApplication::translate("LabFile", "nedostaje ili nije popis"));
            return {};
        }
        return v.toArray();
    }

    // The limit counts the UTF-16 units of the QString, not the bytes returned: 64 letters "č"
    // pass a limit of 64 and give 128 bytes of UTF-8.
    std::string text(const char* key, bool required = true, qsizetype most = 1 << 20) const {
        const QJsonValue v = value(key);
        if (v.isUndefined() && !required) {
            return {};
        }
        if (!v.isString()) {
            fail(key, QCoreApplication::translate("LabFile", "nedostaje ili nije tekst"));
            return {};
        }
        const QString s = v.toString();
        if (s.size() > most) {
            fail(key, QCoreApplication::translate("LabFile", "tekst je predug"));
            return {};
        }
        return toStd(s);
    }

    bool flag(const char* key, bool required = true) const {
        const QJsonValue v = value(key);
        if (v.isUndefined() && !required) {
            return false;
        }
        if (!v.isBool()) {
            fail(key, QCoreApplication::translate("LabFile", "nedostaje ili nije da/ne"));
            return false;
        }
        return v.toBool();
    }

    // Both bounds are allowed values. On a fault the result is least, so callers that cast or go
    // on calculating still hold a number within their range.
    double number(const char* key, double least, double most) const {
        const QJsonValue v = value(key);
        if (!v.isDouble()) {
            fail(key, QCoreApplication::translate("LabFile", "nedostaje ili nije broj"));
            return least;
        }
        const double d = v.toDouble();
        if (!std::isfinite(d) || d < least || d > most) {
            fail(key, QCoreApplication::translate("LabFile", "broj je izvan dopuštenog raspona"));
            return least;
        }
        return d;
    }

    // The range is checked before the cast, which would be undefined for a double that does not
    // fit. After a fault in number() the value is least, a whole number, so the second test stays
    // quiet. Bounds should stay within 2^53, where doubles hold whole numbers exactly.
    std::int64_t integer(const char* key, std::int64_t least, std::int64_t most) const {
        const double d = number(key, static_cast<double>(least), static_cast<double>(most));
        if (d != std::floor(d)) {
            fail(key, QCoreApplication::translate("LabFile", "nije cijeli broj"));
            return least;
        }
        return static_cast<std::int64_t>(d);
    }

    // Const although it records something, because it writes through the reference and not into
    // this object. Later faults are dropped: they are often consequences of the first, and the
    // user is shown one place.
    void fail(const char* key, const QString& what) const {
        if (!fault_.any()) {
            fault_.what = what;
            fault_.where = path(key);
        }
    }

    Fault& fault() const { return fault_; }

private:
    // Builds the place shown to the user: a bad width in the third finished measurement gives
    // "finished[2].picture.width". The root has an empty path, so its keys stand without a leading
    // dot.
    QString path(const char* key) const {
        return where_.isEmpty() ? QString::fromLatin1(key)
                                : where_ + QLatin1Char('.') + QString::fromLatin1(key);
    }

    QJsonObject object_;
    QString where_;
    // One record for the whole reading, owned by readLab. This is how a fault deep in the tree
    // stops the loops further out.
    Fault& fault_;
};

QString item(const QString& where, qsizetype index) {
    return QStringLiteral("%1[%2]").arg(where).arg(index);
}

// A flat array of pairs, each number checked by `read`.
template <typename Point, typename Read>
std::vector<Point> pairs(const Fields& owner, const char* key, std::size_t most, Read read) {
    // A missing or mistyped list has already been recorded as a fault by array(). It arrives here
    // as an empty list, passes both checks below and gives no points.
    const QJsonArray flat = owner.array(key);
    std::vector<Point> points;
    if (flat.size() % 2 != 0) {
        owner.fail(key, QCoreApplication::translate("LabFile", "broj koordinata nije paran"));
        return points;
    }
    // The limit is in points, not numbers: 32767 points allow a list of 65534 numbers. It comes
    // before the reserve, so an overlong list does not get memory for its points.
    if (static_cast<std::size_t>(flat.size() / 2) > most) {
        owner.fail(key, QCoreApplication::translate("LabFile", "previše točaka"));
        return points;
    }
    points.reserve(static_cast<std::size_t>(flat.size() / 2));
    for (qsizetype i = 0; i + 1 < flat.size(); i += 2) {
        // One bad pair discards the whole list. The callback checks both halves, so its rules for
        // range and wholeness may differ between pixels and line points.
        const std::optional<Point> p = read(flat.at(i), flat.at(i + 1));
        if (!p) {
            owner.fail(key,
                       QCoreApplication::translate("LabFile", "koordinata nije ispravan broj"));
            return {};
        }
        points.push_back(*p);
    }
    return points;
}

std::optional<std::int32_t> pixelCoordinate(const QJsonValue& v) {
    if (!v.isDouble()) {
        return std::nullopt;
    }
    const double d = v.toDouble();
    // Both limits of a 32-bit integer are exact as doubles, so the comparison is exact too, and it
    // must precede the cast. Written as a negation, it also refuses a value that compares false
    // with everything. The last test refuses fractions: 12.0 passes, 12.5 does not.
    if (!(d >= std::numeric_limits<std::int32_t>::min() &&
          d <= std::numeric_limits<std::int32_t>::max()) ||
        d != std::floor(d)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(d);
}

// Checks the form of the entry only; the file it names is not opened here.
LabFile readFile(const Fields& f) {
    LabFile file;
    file.path = f.text("path", true, 8192);
    file.bytes = f.integer("bytes", 0, std::int64_t{1} << 50);
    file.sha256 = f.text("sha256", true, 64);
    // Empty when the file could not be read as the lab was saved.
    const bool hex = file.sha256.empty() ||
                     (file.sha256.size() == 64 &&
                      file.sha256.find_first_not_of("0123456789abcdef") == std::string::npos);
    // Only lower-case digits pass, which is how digestFile writes them. A digest that failed to
    // read is empty and so counts as well formed, leaving the first fault as the one reported.
    if (!f.fault().any() && !hex) {
        f.fail("sha256", QCoreApplication::translate("LabFile", "nije SHA-256 zapis"));
    }
    if (!f.fault().any() && file.path.empty()) {
        f.fail("path", QCoreApplication::translate("LabFile", "naziv datoteke je prazan"));
    }
    return file;
}

// Fills the caller's picture and origin in place. Faults are not returned but left in the shared
// record, so the values mean nothing until readLab has looked at it.
void readPicture(const Fields& f, MeasuredPicture& picture, PictureOrigin& origin) {
    picture.fileName = f.text("name", true, 4096);
    picture.width = static_cast<std::int32_t>(f.integer("width", 0, 1 << 30));
    picture.height = static_cast<std::int32_t>(f.integer("height", 0, 1 << 30));
    // The first key found decides, in the order file, example, vectorLine. With none of them the
    // origin stays as the caller passed it. A "file" of the wrong type falls through to the later
    // branches, but its fault is already recorded and the lab will be refused.
    if (const std::optional<Fields> file = f.object("file", false)) {
        origin.kind = PictureOrigin::Kind::File;
        origin.file = readFile(*file);
    } else if (f.has("example")) {
        origin.kind = PictureOrigin::Kind::Example;
        origin.example = f.text("example", true, 64);
    } else if (const std::optional<Fields> line = f.object("vectorLine", false)) {
        origin.kind = PictureOrigin::Kind::VectorLine;
        // Required here, unlike above: a vector line without its file is a fault.
        if (const std::optional<Fields> file = line->object("file")) {
            origin.file = readFile(*file);
        }
        origin.layer = static_cast<int>(line->integer("layer", 0, 1 << 20));
        origin.feature = static_cast<int>(line->integer("feature", 0, 1 << 30));
        // The one index of the three that may be -1.
        origin.part = static_cast<int>(line->integer("part", -1, 1 << 30));
        origin.degrees = line->flag("degrees");
    }
    if (const std::optional<Fields> frame = f.object("lineFrame", false)) {
        constexpr double kFar = 1e15;
        LineFrame line;
        line.left = frame->number("left", -kFar, kFar);
        line.top = frame->number("top", -kFar, kFar);
        // The lower bound shuts out zero and negative scales, as it does for metresPerUnit below.
        line.metresPerPixel = frame->number("metresPerPixel", 1e-12, kFar);
        line.degrees = frame->flag("degrees");
        line.centre.lon = frame->number("centreLon", -360, 360);
        line.centre.lat = frame->number("centreLat", -90, 90);
        line.metresPerUnit = frame->number("metresPerUnit", 1e-12, kFar);
        // Set only when the frame is in the file, which mirrors the test of picture.line in
        // pictureObject.
        picture.line = line;
    }
}

// Reads one measurement, finished or current, and returns it even when something was wrong with
// it. The picture, the view and the passes must be there; scale, twoPass, fitIncluded and trace
// may be absent and then keep what a new LabMeasurement holds.
LabMeasurement readMeasurement(const Fields& f) {
    LabMeasurement m;
    FinishedMeasurement& r = m.record;
    if (const std::optional<Fields> picture = f.object("picture")) {
        readPicture(*picture, r.picture, m.origin);
    }
    if (const std::optional<Fields> view = f.object("view")) {
        // Kept in 64 bits for the bounds that integer() takes; -kInt32 - 1 is -2147483648, the
        // least value the cast to 32 bits can hold.
        constexpr std::int64_t kInt32 = std::numeric_limits<std::int32_t>::max();
        r.view.left = static_cast<std::int32_t>(view->integer("left", -kInt32 - 1, kInt32));
        r.view.top = static_cast<std::int32_t>(view->integer("top", -kInt32 - 1, kInt32));
        // Bounded below by 1/256, or 0.00390625, so a view scale of zero or less is refused. The
        // scale of a pass has the same bounds.
        r.view.scale = view->number("scale", 1.0 / 256, 1e6);
        r.view.area.width = static_cast<std::int32_t>(view->integer("areaWidth", 1, 32767));
        r.view.area.height = static_cast<std::int32_t>(view->integer("areaHeight", 1, 32767));
    }
    if (const std::optional<Fields> scale = f.object("scale", false)) {
        MapScale value;
        value.metresPerPixel = scale->number("metresPerPixel", 1e-300, 1e300);
        const std::string unit = scale->text("unit", true, 2);
        // Asked only while there is no fault, since a unit that failed to read is empty and would
        // look like a wrong one. The nested reader shares the record, so f.fault() covers it too.
        if (!f.fault().any() && unit != "km" && unit != "m") {
            scale->fail("unit", QCoreApplication::translate("LabFile", "jedinica nije km ni m"));
        }
        value.kilometres = unit == "km";
        r.scale = value;
    }
    if (const std::optional<Fields> two = f.object("twoPass", false)) {
        r.twoPass.pointsN = static_cast<std::int16_t>(two->integer("pointsN", 0, 32767));
        r.twoPass.pointsN1 = static_cast<std::int16_t>(two->integer("pointsN1", 0, 32767));
        r.twoPass.ratioS = static_cast<std::int16_t>(two->integer("ratioS", -32768, 32767));
    }
    const QJsonArray passes = f.array("passes");
    // Refused before a single pass is read. Leaving here skips the ticks and the trace, which does
    // not matter because the fault already condemns the whole lab.
    if (passes.size() > kPassCapacity) {
        f.fail("passes",
               QCoreApplication::translate("LabFile", "mjerenje ima više od 1000 iteracija"));
        return m;
    }
    // The fault is asked for on every round, so a long damaged list stops at its first bad pass.
    for (qsizetype i = 0; i < passes.size() && !f.fault().any(); ++i) {
        if (!passes.at(i).isObject()) {
            f.fail("passes", QCoreApplication::translate("LabFile", "iteracija nije objekt"));
            break;
        }
        const Fields pass(passes.at(i).toObject(), item(QStringLiteral("passes"), i), f.fault());
        PassRecord record;
        record.ruler = static_cast<std::int16_t>(pass.integer("ruler", -32768, 32767));
        record.scale = pass.number("viewScale", 1.0 / 256, 1e6);
        // The limit equals the largest value of a 16-bit count, the same one that pointsN and
        // countN are held to.
        record.points = pairs<PicturePixel>(
            pass, "points", 32767,
            [](const QJsonValue& x, const QJsonValue& y) -> std::optional<PicturePixel> {
                const auto px = pixelCoordinate(x);
                const auto py = pixelCoordinate(y);
                if (!px || !py) {
                    return std::nullopt;
                }
                return PicturePixel{*px, *py};
            });
        // Added even if one of its fields was at fault; the loop then ends and readLab discards
        // the lab.
        r.passes.push_back(std::move(record));
    }
    const QJsonArray ticks = f.array("fitIncluded", false);
    if (ticks.size() > kPassCapacity) {
        f.fail("fitIncluded", QCoreApplication::translate("LabFile", "previše oznaka"));
    }
    // The bound on i limits the work on an overlong list, already a fault by now, to kPassCapacity
    // + 1 entries.
    for (qsizetype i = 0; i < ticks.size() && i <= kPassCapacity; ++i) {
        if (ticks.at(i).isNull()) {
            // A default tick is the counterpart of the null that measurementObject writes for a
            // pass without a choice. Each null must add an entry, or the ticks after it would move
            // to other positions.
            r.fitIncluded.emplace_back();
            continue;
        }
        if (!ticks.at(i).isBool()) {
            f.fail("fitIncluded", QCoreApplication::translate("LabFile", "oznaka nije da/ne"));
            break;
        }
        r.fitIncluded.emplace_back(ticks.at(i).toBool());
    }
    if (const std::optional<Fields> trace = f.object("trace", false)) {
        TracedLine line;
        line.closed = trace->flag("closed");
        constexpr double kFar = 1e12;
        // Up to 2^24 points, or 16777216, far more than a pass may have. Unlike pixels, these
        // coordinates may be fractions.
        line.points = pairs<LinePoint>(
            *trace, "points", std::size_t{1} << 24,
            [](const QJsonValue& x, const QJsonValue& y) -> std::optional<LinePoint> {
                if (!x.isDouble() || !y.isDouble()) {
                    return std::nullopt;
                }
                const double px = x.toDouble();
                const double py = y.toDouble();
                // The negated form refuses a value that is not a number as well as one beyond 1e12
                // in either direction.
                if (!(std::fabs(px) <= kFar) || !(std::fabs(py) <= kFar)) {
                    return std::nullopt;
                }
                return LinePoint{px, py};
            });
        r.trace = std::move(line);
    }
    return m;
}

// The inverse of colourName: "#332211" parses as 0x332211, from which red 0x33, green 0x22 and
// blue 0x11 are packed again as 0x112233. Capital hexadecimal digits are accepted too, although
// the writer uses small ones.
std::optional<std::int32_t> colourValue(const std::string& name) {
    if (name.size() != 7 || name[0] != '#') {
        return std::nullopt;
    }
    bool ok = false;
    const uint rgb = QString::fromStdString(name.substr(1)).toUInt(&ok, 16);
    if (!ok) {
        return std::nullopt;
    }
    const auto red = (rgb >> 16) & 0xFF;
    const auto green = (rgb >> 8) & 0xFF;
    const auto blue = rgb & 0xFF;
    return static_cast<std::int32_t>(red | (green << 8) | (blue << 16));
}

// An unknown name is a fault and gives Idle as a stand-by value. A mode that failed to read
// arrives empty and also reaches fail(), which keeps the earlier fault.
PassMode modeOf(const std::string& name, const Fields& f) {
    if (name == "nth") {
        return PassMode::NthPass;
    }
    if (name == "next") {
        return PassMode::NextPass;
    }
    if (name != "idle") {
        f.fail("mode", QCoreApplication::translate("LabFile", "nepoznata vrsta iteracije"));
    }
    return PassMode::Idle;
}

// The detail must be complete when it comes in: it is put in place of %1 last, so percent signs
// within it are left as they are.
QString damaged(const QString& detail) {
    return QCoreApplication::translate("LabFile", "Datoteka vježbe je oštećena: %1").arg(detail);
}

} // namespace

// The same conversion that labJson applies itself, so measurements converted ahead of time and
// those converted while saving look alike in the file.
QJsonObject measurementJson(const LabMeasurement& measurement) {
    return measurementObject(measurement);
}

QByteArray labJson(const LabContents& lab, const QString& program,
                   const std::vector<QJsonObject>* finished) {
    QJsonObject root{{"program", program}};
    root.insert("student", fromStd(lab.student));
    root.insert("created", fromStd(lab.created));
    root.insert("saved", fromStd(lab.saved));
    // An empty text is left out, and readLab turns the missing key back into an empty text, so
    // nothing is lost.
    if (!lab.instructions.empty()) {
        root.insert("instructions", fromStd(lab.instructions));
    }
    if (!lab.labFile.empty()) {
        root.insert("labFile", fromStd(lab.labFile));
    }
    QJsonObject entries{{"ruler", fromStd(lab.rulerText)},
                        {"ratio", fromStd(lab.ratioText)},
                        {"lineColour", colourName(lab.lineColour)}};
    // Must be left out when empty, because readLab refuses a separator that is present but is
    // neither a comma nor a point.
    if (!lab.entrySeparator.empty()) {
        entries.insert("decimalSeparator", fromStd(lab.entrySeparator));
    }
    root.insert("entries", entries);
    QJsonArray measurements;
    // The pointer decides, not the length: an empty list passed in writes no finished
    // measurements, even if lab.finished has some.
    if (finished != nullptr) {
        for (const QJsonObject& m : *finished) {
            measurements.append(m);
        }
    } else {
        for (const LabMeasurement& m : lab.finished) {
            measurements.append(measurementObject(m));
        }
    }
    root.insert("finished", measurements);
    // Written even when nothing has been measured yet, since readLab requires the key.
    root.insert("current", measurementObject(lab.current));
    const LabWalk& w = lab.walk;
    root.insert("walk", QJsonObject{{"mode", modeName(w.passMode)},
                                    {"awaitingFirstPoint", w.awaitingFirstPoint},
                                    {"ratioS", w.ratioS},
                                    {"countN", w.countN},
                                    {"countN1", w.countN1},
                                    {"resultListed", w.resultListed},
                                    {"entryNote", fromStd(w.entryNote)}});
    // The format's name and version first, so that the file's first bytes tell what it is
    // (Qt's objects keep their keys in alphabetical order).
    const QByteArray rest = QJsonDocument(root).toJson(QJsonDocument::Compact);
    // mid(1) drops the opening brace of the rest, which the new beginning supplies: {"created":…
    // becomes {"format":"ravnalo-lab","version":1,"created":… The comma is right only because the
    // root is never empty; it holds at least "program".
    return QByteArray("{\"format\":\"") + kLabFormat +
           "\",\"version\":" + QByteArray::number(kLabVersion) + ',' + rest.mid(1);
}

// A cheap look at the beginning without parsing, so true does not mean that readLab will accept
// the bytes.
bool looksLikeLab(QByteArrayView start) {
    qsizetype i = 0;
    // A byte-order mark, then blanks, then the object.
    if (start.startsWith("\xEF\xBB\xBF")) {
        i = 3;
    }
    while (i < start.size() &&
           (start[i] == ' ' || start[i] == '\n' || start[i] == '\r' || start[i] == '\t')) {
        ++i;
    }
    // Matches the way labJson begins a file: the format as the first key, with no blank around the
    // colon. With the brace that takes 23 bytes, so a shorter beginning gives false.
    const QByteArray head = QByteArray("\"format\":\"") + kLabFormat + '"';
    // The brace is tested first because the second slice needs a byte at i; on empty or blank
    // input the first test is false and that slice is not made.
    return start.sliced(i).startsWith('{') && start.sliced(i + 1).trimmed().startsWith(head);
}

// The checks run from coarse to fine, and each refusal returns at once with a problem and no lab.
// The caller's own state is untouched, since the result is a new object.
LabReading readLab(QByteArrayView bytes) {
    LabReading reading;
    // Comes before the parse, which copies the bytes and builds a tree from them. The limit is
    // 268435456 bytes, and exactly that many still pass.
    if (bytes.size() > kMostLabBytes) {
        reading.problem =
            QCoreApplication::translate("LabFile", "Datoteka je prevelika za datoteku vježbe.");
        return reading;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError) {
        // Where a lab was cut off, the text simply ends.
        const bool truncated =
            error.offset >= bytes.size() - 1 && bytes.size() > 0 && bytes.trimmed().startsWith("{");
        // Three messages for text that does not parse. An error at the last byte or beyond, in
        // text that starts with a brace, means a file cut short: in 500 bytes, an offset of 499 or
        // more. An earlier error in such text is damage, reported with its position. Text without
        // the brace is taken for some other kind of file.
        reading.problem =
            truncated ? QCoreApplication::translate(
                            "LabFile", "Datoteka vježbe nije cijela: završava prije kraja zapisa.")
            : bytes.trimmed().startsWith("{")
                ? damaged(QCoreApplication::translate("LabFile",
                                                      "zapis JSON nije ispravan na znaku %1 (%2).")
                              .arg(error.offset)
                              .arg(error.errorString()))
                : QCoreApplication::translate("LabFile", "To nije datoteka vježbe Ravnala.");
        return reading;
    }
    if (!document.isObject()) {
        reading.problem =
            QCoreApplication::translate("LabFile", "To nije datoteka vježbe Ravnala.");
        return reading;
    }
    const QJsonObject root = document.object();
    // A missing format, or one that is not a string, reads as an empty string here and is refused
    // like a foreign name.
    if (root.value(QLatin1String("format")).toString() != QLatin1String(kLabFormat)) {
        reading.problem =
            QCoreApplication::translate("LabFile", "To nije datoteka vježbe Ravnala.");
        return reading;
    }
    const QJsonValue version = root.value(QLatin1String("version"));
    // Whole numbers from 1 up pass; 0, 1.5 and the text "1" do not. The comparison stays in
    // doubles, so a huge number is not cast to an integer.
    if (!version.isDouble() || version.toDouble() < 1 ||
        version.toDouble() != std::floor(version.toDouble())) {
        reading.problem =
            damaged(QCoreApplication::translate("LabFile", "inačica formata nije ispravna."));
        return reading;
    }
    // Decided before any other field is read, so a newer file is reported as newer and not as
    // damaged where its fields differ.
    if (version.toDouble() > kLabVersion) {
        reading.problem =
            QCoreApplication::translate(
                "LabFile", "Vježbu je spremila novija inačica Ravnala (inačica zapisa %1); "
                           "ova inačica čita zapise do inačice %2. Otvorite je novijim "
                           "Ravnalom.")
                .arg(version.toDouble())
                .arg(kLabVersion);
        return reading;
    }

    // Declared before the readers because they all refer to it, and asked once more when the
    // reading is done.
    Fault fault;
    const Fields f(root, QString(), fault);
    LabContents lab;
    lab.student = f.text("student", false, 1000);
    lab.created = f.text("created", false, 64);
    lab.saved = f.text("saved", false, 64);
    lab.instructions = f.text("instructions", false, 1 << 20);
    lab.labFile = f.text("labFile", false, 8192);
    if (const std::optional<Fields> entries = f.object("entries")) {
        lab.rulerText = entries->text("ruler", true, 1000);
        lab.ratioText = entries->text("ratio", true, 1000);
        // Only the two separators a language of the program types: anything else would
        // turn the entries into what nobody typed.
        lab.entrySeparator = entries->text("decimalSeparator", false, 8);
        // has() separates an absent key, which leaves the separator empty, from an empty text in
        // the file, which is refused.
        if (entries->has("decimalSeparator") && lab.entrySeparator != "," &&
            lab.entrySeparator != ".") {
            entries->fail(
                "decimalSeparator",
                QCoreApplication::translate("LabFile", "decimalni znak nije ni zarez ni točka"));
        }
        const std::string colour = entries->text("lineColour", true, 16);
        if (const std::optional<std::int32_t> value = colourValue(colour)) {
            // A colour that could not be read as text is empty and has its fault already; this one
            // is for a text in the wrong form.
            lab.lineColour = *value;
        } else if (!fault.any()) {
            entries->fail("lineColour",
                          QCoreApplication::translate("LabFile", "boja nije zapisana kao #rrggbb"));
        }
    }
    const QJsonArray finished = f.array("finished");
    // Stops at the first fault, wherever in a measurement it was found, so the rest of a large
    // damaged file is not converted for nothing.
    for (qsizetype i = 0; i < finished.size() && !fault.any(); ++i) {
        if (!finished.at(i).isObject()) {
            f.fail("finished", QCoreApplication::translate("LabFile", "mjerenje nije objekt"));
            break;
        }
        lab.finished.push_back(readMeasurement(
            Fields(finished.at(i).toObject(), item(QStringLiteral("finished"), i), fault)));
    }
    if (const std::optional<Fields> current = f.object("current")) {
        lab.current = readMeasurement(*current);
    }
    if (const std::optional<Fields> walk = f.object("walk")) {
        LabWalk& w = lab.walk;
        // The limit of 8 characters leaves room for the longest known mode, "idle".
        w.passMode = modeOf(walk->text("mode", true, 8), *walk);
        w.awaitingFirstPoint = walk->flag("awaitingFirstPoint");
        // The bounds are those of a 16-bit integer, so the casts here and in the two counts below
        // cannot change a value.
        w.ratioS = static_cast<std::int16_t>(walk->integer("ratioS", -32768, 32767));
        w.countN = static_cast<std::int16_t>(walk->integer("countN", 0, 32767));
        w.countN1 = static_cast<std::int16_t>(walk->integer("countN1", 0, 32767));
        w.resultListed = walk->flag("resultListed");
        w.entryNote = walk->text("entryNote", false, 4096);
    }
    // Must come before labProblem, which would otherwise judge a lab filled partly with stand-by
    // values and could report a consequence in place of the cause.
    if (fault.any()) {
        reading.problem = damaged(QStringLiteral("%1: %2.").arg(fault.where, fault.what));
        return reading;
    }
    // Fields that are each in order may still not fit together; labProblem judges the lab as a
    // whole, and an empty answer means that it found nothing.
    if (const std::string problem = labProblem(lab); !problem.empty()) {
        reading.problem = damaged(fromStd(problem) + QLatin1Char('.'));
        return reading;
    }
    // The only place where a lab is set, so a reading holds either a lab or a problem, not both.
    reading.lab = std::move(lab);
    return reading;
}

} // namespace ravnalo::labs
