/*
 * Turns the DXF library's callbacks into entities of the drawing store. The text is passed over
 * twice: a counter sizes the store first, then a checking stream feeds the library, which calls
 * Reader for what it finds. Entities that come whole go through Add, while polylines, splines and
 * hatches gather over several callbacks and stay open until Finish, which the next stored entity,
 * a block's border or Done brings about. Store then sends each to the block being defined or to
 * the drawing. All of them draw on one point budget, and an exception on the way rolls the store
 * back to where it stood.
 */
#include "DxfReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <istream>
#include <numbers>
#include <unordered_map>

#include "AbiLibrary.h"
#include "Blocks.h"
#include "Curves.h"
#include "DrawingUnits.h"
#include "DxfCheck.h"
#include "DxfStream.h"
#include "InputFile.h"
#include "MText.h"
#include "TextCodec.h"
#include "dxflib/dl_creationadapter.h"
#include "dxflib/dl_dxf.h"

namespace zelsim {
namespace {

// The entities the store keeps, by their names in the file.
constexpr std::string_view kKeptEntities[] = {"POINT",  "LINE", "LWPOLYLINE", "POLYLINE",
                                              "CIRCLE", "ARC",  "TEXT",       "MTEXT"};

// Each entity goes into the store as the library reports it, in file order: a polyline
// once its vertices are complete (the next entity or its SEQEND).
class Reader final : public DL_CreationAdapter {
  public:
    Reader(Drawing& drawing, const std::string& name) : drawing_(drawing), name_(name) {}

    // A new code page changes what the same bytes spell, so the cached layer numbers go. The
    // emptied pair of lastRaw_ and lastLayer_ still holds true, as Layer gives an empty name the
    // number 0.
    void setVariableString(const std::string& key, const std::string& value, int) override {
        if (key != "$DWGCODEPAGE") return;
        codePage932_ = value == "ANSI_932" || value == "ansi_932";
        layers_.clear();  // names decode anew
        lastRaw_.clear();
        lastLayer_ = 0;
    }
    void addPoint(const DL_PointData& d) override {
        Entity e = Attributed(EntityKind::Point);
        e.points = {{d.x, d.y}};
        Add(std::move(e));
    }
    void setVariableDouble(const std::string& key, double value, int) override {
        drawing_.header.Note(key, value);
    }
    void setVariableInt(const std::string& key, int value, int) override {
        drawing_.header.NoteInt(key, value);
    }
    void addLine(const DL_LineData& d) override {
        Entity e = Attributed(EntityKind::Line);
        e.points = {{d.x1, d.y1}, {d.x2, d.y2}};
        Add(std::move(e));
    }
    void addCircle(const DL_CircleData& d) override {
        Entity e = Attributed(EntityKind::Circle);
        e.points = {{d.cx, d.cy}};
        e.radius = d.radius;
        Add(std::move(e));
    }
    void addArc(const DL_ArcData& d) override {
        Entity e = Attributed(EntityKind::Arc);
        e.points = {{d.cx, d.cy}};
        e.radius = d.radius;
        e.startDeg = d.angle1;
        e.endDeg = d.angle2;
        Add(std::move(e));
    }
    // The attributes are taken now because the library's current attributes will be those of a
    // later entity by the time Finish stores the polyline. Bit 1 of the flags means closed.
    void addPolyline(const DL_PolylineData& d) override {
        Finish();
        polyline_ = Attributed(EntityKind::Polyline);
        polyline_.closed = (d.flags & 1) != 0;
        inPolyline_ = true;
    }
    // points and bulges_ must grow together: Bulged reads bulges_[i] as the bend of the segment
    // that leaves vertex i. Vertices outside a polyline are ignored.
    void addVertex(const DL_VertexData& d) override {
        if (!inPolyline_) return;
        budget_.Spend(1);
        polyline_.points.push_back({d.x, d.y});
        bulges_.push_back(d.bulge);
    }
    void endSequence() override { Finish(); }
    void addText(const DL_TextData& d) override {
        AddText(d.ipx, d.ipy, d.text, d.height, d.angle);
    }
    void addMText(const DL_MTextData& d) override { AddMText(d); }
    void addMTextChunk(const std::string& text) override { mtext_ += text; }

    // Only 1 to 255 is noted as a layer's colour; 0 and 256 stand for "by block" and "by layer"
    // and name no colour. A layer switched off with -3 still gets colour 3.
    void addLayer(const DL_LayerData& d) override {
        const int colour = std::abs(attributes.getColor());  // negative: the layer is off
        if (colour >= 1 && colour <= 255)
            drawing_.SetLayerColour(Layer(d.name.empty() ? "0" : d.name), colour);
    }
    // Finish comes before Begin because Store asks blocks_ where an entity belongs: a polyline
    // still open here was begun outside the block and must not land in it.
    void addBlock(const DL_BlockData& d) override {
        Finish();
        blocks_.Begin(d.name, {d.bpx, d.bpy});
    }
    // The other way round from addBlock: the block's last entity is stored while the block is
    // still being defined, or it would go to the drawing.
    void endBlock() override {
        Finish();
        blocks_.End();
    }
    void addInsert(const DL_InsertData& d) override {
        Finish();
        BlockReference r;
        r.block = d.name;
        r.at = {d.ipx, d.ipy};
        r.sx = d.sx;
        r.sy = d.sy;
        r.angleDeg = d.angle;
        r.cols = d.cols;
        r.rows = d.rows;
        r.colSpacing = d.colSp;
        r.rowSpacing = d.rowSp;
        r.layer = Layer(attributes.getLayer());
        // Left unresolved, unlike in Attributed; Place is handed a function that looks up layer
        // colours.
        r.colour = attributes.getColor();
        // A reference inside a block definition is only recorded there. One outside is placed at
        // once, its entities going straight to the drawing but charged to the same budget.
        if (blocks_.defining()) {
            blocks_.Add(std::move(r));
            return;
        }
        blocks_.Place(
            r, name_, budget_, [this](int32_t layer) { return drawing_.LayerColour(layer); },
            [this](Entity e) { drawing_.AddUnderlay(std::move(e)); });
    }
    void addEllipse(const DL_EllipseData& d) override {
        Entity e = Attributed(EntityKind::Polyline);
        std::vector<Point2> points;
        AppendEllipse(points, {d.cx, d.cy}, {d.mx, d.my}, d.ratio, d.angle1, d.angle2);
        // Closed means a full turn, give or take 1e-9, or both angles 0. The curve then ends where
        // it began, so the last point is dropped and the closed flag stands for the last segment.
        e.closed = std::fabs(d.angle2 - d.angle1) >= 2 * std::numbers::pi - 1e-9 ||
                   (d.angle1 == 0 && d.angle2 == 0);
        if (e.closed && !points.empty()) points.pop_back();
        e.points = PointList(points);
        Add(std::move(e));
    }
    // Only opens the spline: its control points, knots and fit points come in callbacks of their
    // own, and FinishSpline makes the curve from them.
    void addSpline(const DL_SplineData& d) override {
        Finish();
        spline_ = SplineData{};
        spline_.degree = static_cast<int>(d.degree);
        splineEntity_ = Attributed(EntityKind::Polyline);
        splineEntity_.closed = (d.flags & 1) != 0;
        inSpline_ = true;
    }
    void addControlPoint(const DL_ControlPointData& d) override {
        if (!inSpline_) return;
        budget_.Spend(1);
        spline_.control.push_back({d.x, d.y});
        spline_.weights.push_back(d.w);
    }
    void addKnot(const DL_KnotData& d) override {
        if (inSpline_) spline_.knots.push_back(d.k);
    }
    void addFitPoint(const DL_FitPointData& d) override {
        if (!inSpline_) return;
        budget_.Spend(1);
        spline_.fit.push_back({d.x, d.y});
    }
    // hatch_ holds no points itself; it is the pattern EndLoop copies for each boundary loop.
    void addHatch(const DL_HatchData&) override {
        Finish();
        hatch_ = Attributed(EntityKind::Polyline);
        hatch_.closed = true;
        inHatch_ = true;
        loop_.clear();
    }
    // A loop is announced before its edges, so this ends the one before it. At the first loop
    // loop_ is empty and nothing is stored.
    void addHatchLoop(const DL_HatchLoopData&) override { EndLoop(); }
    void addHatchEdge(const DL_HatchEdgeData& d) override {
        if (inHatch_) AppendEdge(d);
    }

    // The entity still open at the end.
    void Done() { Finish(); }

  private:
    // A text of the file as UTF-8: code page 932 when the header says so (it comes before
    // the entities) or the bytes are not UTF-8; escapes resolved.
    std::string Decode(const std::string& raw) const {
        std::string t = raw;
        // When the conversion fails the bytes stay as they are, and the last check below turns
        // them into "?" if they are not UTF-8.
        if (codePage932_ || !IsUtf8(t)) {
            if (auto u = Cp932ToUtf8(t)) t = *u;
        }
        // Escapes are resolved only after the conversion: in code page 932 the second byte of a
        // character can be 0x5C, the backslash, and would otherwise pass for the start of an
        // escape.
        t = ResolveDxfEscapes(t);
        return IsUtf8(t) ? t : "?";
    }

    // The layer's number. Entities come in runs on one layer; a plain ASCII name is its own
    // decoding; any other is decoded once for all its entities.
    int32_t Layer(const std::string& raw) {
        if (raw == lastRaw_) return lastLayer_;
        int32_t number = 0;
        if (raw.empty()) {
            number = 0;
        } else if (IsPlain(raw)) {
            number = drawing_.LayerNumber(raw);
        } else {
            // try_emplace tells a new name from a known one in a single lookup, so decoding is
            // done once for each spelling.
            const auto [it, added] = layers_.try_emplace(raw, 0);
            if (added) it->second = drawing_.LayerNumber(Decode(raw));
            number = it->second;
        }
        lastRaw_ = raw;
        lastLayer_ = number;
        return number;
    }
    // A backslash rules a name out as well as a byte from 0x80 up, since it may begin an escape
    // that Decode has to resolve.
    static bool IsPlain(std::string_view s) {
        for (const char c : s)
            if (static_cast<unsigned char>(c) >= 0x80 || c == '\\') return false;
        return true;
    }

    // Colours 1 to 255 are kept. Others, such as 256, become the layer's colour outside a block
    // and stay as they are inside one. The layer is set first because that lookup needs it.
    Entity Attributed(EntityKind kind) {
        Entity e;
        e.kind = kind;
        e.layer = Layer(attributes.getLayer());
        const int colour = attributes.getColor();
        // Within a block, "by layer" and "by block" are resolved where the block is placed.
        e.colour = colour >= 1 && colour <= 255 ? colour
                   : blocks_.defining()         ? colour
                                                : drawing_.LayerColour(e.layer);
        return e;
    }
    void AddText(double x, double y, const std::string& text, double height, double angle) {
        Entity e = Attributed(EntityKind::Text);
        e.points = {{x, y}};
        e.text = Decode(text);
        e.height = height;
        // The library gives text angles in radians, the store takes degrees.
        e.angleDeg = angle * 180 / std::numbers::pi;
        Add(std::move(e));
    }
    // For entities that come whole. Finish runs first so that an open polyline, spline or hatch is
    // stored before this entity, which keeps the file's order. An entity costs at least 1, even
    // one without points.
    void Add(Entity e) {
        Finish();
        budget_.Spend(std::max<std::size_t>(e.points.size(), 1));
        Store(std::move(e));
    }
    // Into the store, or into the block being defined.
    void Store(Entity e) {
        if (blocks_.defining())
            blocks_.Add(std::move(e));
        else
            drawing_.AddUnderlay(std::move(e));
    }
    // Stores whatever is still open; calling it with nothing open does nothing. It and its helpers
    // use Store, not Add, because Add would call Finish again and charge points already counted. A
    // polyline without vertices is dropped.
    void Finish() {
        FinishSpline();
        FinishHatch();
        if (!inPolyline_) return;
        inPolyline_ = false;
        if (!polyline_.points.empty()) {
            Bulged(polyline_);
            Store(std::move(polyline_));
        }
        polyline_ = Entity();
        bulges_.clear();
    }
    // A polyline with arcs between its vertices gets the points of the arcs.
    void Bulged(Entity& e) {
        if (std::all_of(bulges_.begin(), bulges_.end(), [](double b) { return b == 0; })) return;
        // The caller has checked that there are points; with none, n - 1 would wrap round. Four
        // vertices make three segments, or four when closed, the last leading back to vertex 0
        // through the % n.
        const std::size_t n = e.points.size();
        const std::size_t segments = n - 1 + (e.closed ? 1 : 0);
        // Counted before they are made; the vertices were counted as they came.
        std::size_t count = 1;
        for (std::size_t i = 0; i < segments; ++i)
            count += BulgeArcPoints(e.points[i], e.points[(i + 1) % n], bulges_[i]);
        // Only the extra points are charged. With three vertices of an open polyline whose
        // segments yield 8 points and 1, count is 1 + 8 + 1 = 10, and 7 are spent.
        budget_.Spend(count - n);
        std::vector<Point2> points;
        points.reserve(count);
        points.push_back(e.points[0]);
        for (std::size_t i = 0; i < segments; ++i)
            AppendBulgeArc(points, e.points[i], e.points[(i + 1) % n], bulges_[i]);
        if (e.closed) points.pop_back();  // the first vertex again
        e.points = PointList(points);
    }
    void FinishSpline() {
        if (!inSpline_) return;
        inSpline_ = false;
        // Weights that are all 1 (or missing) make a plain B-spline.
        if (std::all_of(spline_.weights.begin(), spline_.weights.end(),
                        [](double w) { return w == 1; }))
            spline_.weights.clear();
        std::vector<Point2> points = SplinePoints(spline_);  // at most kSplinePointsLimit
        budget_.Spend(points.size());
        // On a closed spline the closed flag draws the way back to the first point, so the curve's
        // own last point is left out.
        if (splineEntity_.closed && points.size() > 1) points.pop_back();
        if (!points.empty()) {
            splineEntity_.points = PointList(points);
            Store(std::move(splineEntity_));
        }
        splineEntity_ = Entity();
    }
    // A hatch keeps its boundary: each loop a closed polyline.
    void EndLoop() {
        // A loop that repeats its first point at the end loses the repeat, as the stored polyline
        // is closed anyway: a square given as five points is kept as four. The comparison is
        // exact.
        if (!inHatch_) return;
        if (loop_.size() > 1 && loop_.front().x == loop_.back().x &&
            loop_.front().y == loop_.back().y)
            loop_.pop_back();
        if (!loop_.empty()) {
            // A copy, not a move: the hatch's next loops need the same layer and colour.
            Entity e = hatch_;
            e.points = PointList(loop_);
            Store(std::move(e));
        }
        loop_.clear();
    }
    void FinishHatch() {
        if (!inHatch_) return;
        // Must come before the flag is cleared, since EndLoop does nothing outside a hatch and the
        // last loop would be lost.
        EndLoop();
        inHatch_ = false;
    }
    // Edges meet in a shared point, which is taken once: the lines A-B and B-C give A, B, C and
    // cost 3.
    void Continue(Point2 p) {
        if (!loop_.empty() && loop_.back().x == p.x && loop_.back().y == p.y) return;
        budget_.Spend(1);
        loop_.push_back(p);
    }
    // Starts from the loop's last point, so loop_ must not be empty; both callers check this
    // first.
    void ContinueArc(Point2 b, double bulge) {
        const std::size_t before = loop_.size();
        AppendBulgeArc(loop_, loop_.back(), b, bulge);
        budget_.Spend(loop_.size() - before);
    }
    void AppendEdge(const DL_HatchEdgeData& d) {
        if (!d.vertices.empty()) {  // a polyline boundary: x, y and a bulge
            const std::size_t first = loop_.size();
            for (std::size_t i = 0; i < d.vertices.size(); ++i) {
                const auto& v = d.vertices[i];
                if (v.size() < 2) continue;
                const Point2 p{v[0], v[1]};
                // The bulge belongs to the vertex a segment leaves, so the way to p is bent by the
                // vertex before it. For i = 0 the index only stays in range and the value is not
                // used.
                const auto& before = d.vertices[i ? i - 1 : 0];
                if (i && before.size() > 2 && !loop_.empty())
                    ContinueArc(p, before[2]);
                else
                    Continue(p);
            }
            const auto& last = d.vertices.back();
            // The segment back to the start is added only when it is bent; a straight one follows
            // from the closed flag.
            if (loop_.size() > first && last.size() > 2 && last[2] != 0)
                ContinueArc(loop_[first], last[2]);
            return;
        }
        switch (d.type) {
            case 1:  // line
                Continue({d.x1, d.y1});
                Continue({d.x2, d.y2});
                break;
            case 2: {  // circular arc, angles in radians; clockwise ones given mirrored
                // For a clockwise arc both angles change sign and the curve is made from t up to
                // s. From 0 to pi/2 clockwise becomes -pi/2 to 0.
                const double s = d.ccw ? d.angle1 : -d.angle1, t = d.ccw ? d.angle2 : -d.angle2;
                std::vector<Point2> points;
                if (d.ccw)
                    AppendEllipse(points, {d.cx, d.cy}, {d.radius, 0}, 1, s, t);
                else
                    AppendEllipse(points, {d.cx, d.cy}, {d.radius, 0}, 1, t, s);
                // Reversed, the points run from the edge's start to its end again, so that they
                // join on to the edge before.
                if (!d.ccw) std::reverse(points.begin(), points.end());
                for (const Point2& p : points)
                    Continue(p);
                break;
            }
            case 3: {  // elliptical arc
                std::vector<Point2> points;
                const double s = d.ccw ? d.angle1 : -d.angle1, t = d.ccw ? d.angle2 : -d.angle2;
                AppendEllipse(points, {d.cx, d.cy}, {d.mx, d.my}, d.ratio, d.ccw ? s : t,
                              d.ccw ? t : s);
                if (!d.ccw) std::reverse(points.begin(), points.end());
                for (const Point2& p : points)
                    Continue(p);
                break;
            }
            case 4: {  // spline
                SplineData sp;
                sp.degree = static_cast<int>(d.degree);
                sp.knots = d.knots;
                for (const auto& c : d.controlPoints)
                    if (c.size() >= 2) sp.control.push_back({c[0], c[1]});
                // Weights count only for a rational spline; without them SplinePoints gets a plain
                // one.
                if (d.rational) sp.weights = d.weights;
                for (const auto& f : d.fitPoints)
                    if (f.size() >= 2) sp.fit.push_back({f[0], f[1]});
                for (const Point2& p : SplinePoints(sp))
                    Continue(p);
                break;
            }
            default:
                break;
        }
    }
    // The paragraphs of an MTEXT, each a text a line below the one before.
    void AddMText(const DL_MTextData& d) {
        // The chunks are joined before decoding, because a border between two of them may split a
        // character or an escape. mtext_ is then emptied for the next MTEXT.
        const std::string whole = mtext_ + d.text;
        mtext_.clear();
        // An angle other than 0 wins; otherwise the direction vector gives it, if there is one:
        // (0, 1) makes pi/2.
        const double angle =
            d.angle != 0 || (d.dirx == 0 && d.diry == 0) ? d.angle : std::atan2(d.diry, d.dirx);
        const std::vector<std::string> lines = MTextLines(Decode(whole));
        // Baselines lie 5/3 of the text height apart, times the spacing factor when that is
        // positive: height 3 with factor 1 gives 5.
        const double step = d.height * 5 / 3 * (d.lineSpacingFactor > 0 ? d.lineSpacingFactor : 1);
        // How far the first baseline lies below the insertion point, by the attachment row.
        const double block = step * static_cast<double>(lines.size() - 1) + d.height;
        // Attachment points 1 to 3 are the top row, 4 to 6 the middle, 7 to 9 the bottom. Three
        // lines of height 3 and step 5 make a block of 13, so down is 3, -3.5 or -10; in the
        // bottom row the last baseline then falls on the insertion point.
        const int row = (std::clamp(d.attachmentPoint, 1, 9) - 1) / 3;
        const double down = row == 0   ? d.height
                            : row == 1 ? d.height - block / 2
                                       : d.height - block;
        const double cs = std::cos(angle), sn = std::sin(angle);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const double below = down + step * static_cast<double>(i);
            Entity e = Attributed(EntityKind::Text);
            // Moves down at right angles to the writing: at angle 0 y shrinks by below, at pi/2 x
            // grows by it.
            e.points = {{d.ipx + sn * below, d.ipy - cs * below}};
            e.text = lines[i];
            e.height = d.height;
            e.angleDeg = angle * 180 / std::numbers::pi;
            // An empty line is not stored but still takes up its step, as below counts from i.
            if (!lines[i].empty()) Add(std::move(e));
        }
    }

    Drawing& drawing_;
    // A reference, so the name must outlive the reader.
    const std::string& name_;
    // Built from name_, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    PointBudget budget_{name_};
    Blocks blocks_;
    std::vector<double> bulges_;  // the polyline's, one a vertex
    SplineData spline_;
    Entity splineEntity_;
    bool inSpline_ = false;
    Entity hatch_;              // the hatch's attributes, for each loop
    std::vector<Point2> loop_;  // the hatch loop coming in
    bool inHatch_ = false;
    std::string mtext_;                                // the MTEXT's chunks before its last
    std::unordered_map<std::string, int32_t> layers_;  // by the name as the file spells it
    std::string lastRaw_;                              // the last entity's layer, raw
    int32_t lastLayer_ = 0;
    Entity polyline_;
    bool inPolyline_ = false;
    bool codePage932_ = false;
};

// A reading counts the entities first, so that the store takes them without growing, then
// checks the text as the library reads what passed. A refused drawing leaves the store as it
// was.
void ReadDxf(std::size_t count, CheckedDxfStream::Source source, const std::string& name,
             Drawing& drawing, std::size_t piece) {
    DxfChecker checker(name, kKeptEntities);
    CheckedDxfStream stream(std::move(source), checker, piece);
    // Taken before anything touches the store, so that Rollback covers the whole reading.
    const Drawing::Mark mark = drawing.Marked();
    try {
        drawing.Reserve(count);
        Reader reader(drawing, name);
        DL_Dxf dxf;
        std::istream in(&stream);
        if (!dxf.in(in, &reader)) throw HostError("cannot read the drawing " + name);
        // A fault ends the stream like an ordinary end of file, and the library may report success
        // on a text cut short. Asking the stream here keeps such a part from being accepted.
        stream.ThrowFault();
        // No further entity comes to close the last one. This goes before the conversion, so that
        // it is converted along with the rest.
        reader.Done();
        ConvertToMillimetres(drawing, mark.entities, name);
    } catch (...) {
        drawing.Rollback(mark);
        throw;
    }
}

}  // namespace

void ReadDxfText(std::string_view text, const std::string& name, Drawing& drawing,
                 std::size_t piece) {
    DxfCounter counter(kKeptEntities);
    counter.Feed(text);
    ReadDxf(
        counter.counted(),
        [text, at = std::size_t{0}](char* buffer, std::size_t size) mutable {
            // at moves on with each call; once the text is used up n is 0, which the stream takes
            // as its end.
            const std::size_t n = std::min(size, text.size() - at);
            std::memcpy(buffer, text.data() + at, n);
            at += n;
            return n;
        },
        name, drawing, piece);
}

void ReadDxfFile(const std::string& path, Drawing& drawing) {
    InputFile file(path, kDrawingSizeLimit, "drawing");
    DxfCounter counter(kKeptEntities);
    std::string piece(kDxfPiece, '\0');
    while (const std::size_t n = file.Read(piece.data(), piece.size()))
        counter.Feed(std::string_view(piece.data(), n));
    // The count has read the file to its end; without going back the second pass would find
    // nothing.
    file.Rewind();
    ReadDxf(
        counter.counted(),
        [&file](char* buffer, std::size_t size) { return file.Read(buffer, size); }, path, drawing,
        kDxfPiece);
}

}  // namespace zelsim
