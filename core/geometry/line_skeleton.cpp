#include "core/geometry/line_skeleton.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>

namespace ravnalo {

namespace {

constexpr std::array<int, 8> kDx = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr std::array<int, 8> kDy = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr std::uint32_t kNone = kNoPixel;

// The skeleton's pixels and their neighbours on it. A corner neighbour that is also
// reached through an edge neighbour is no neighbour of its own: a staircase is one run.
class Skeleton {
public:
    Skeleton(const DarkComponent& component, const std::vector<std::uint8_t>& kept)
        : c_(component), kept_(kept) {
        local_.assign(component.size(), kNone);
        for (std::uint32_t i = 0; i < component.size(); ++i) {
            if (kept[i] != 0) {
                local_[i] = static_cast<std::uint32_t>(pixels_.size());
                pixels_.push_back(i);
            }
        }
        first_.assign(pixels_.size() + 1, 0);
        for (std::uint32_t s = 0; s < pixels_.size(); ++s) {
            const PixelAt p = c_.pixel(pixels_[s]);
            for (std::size_t k = 0; k < 8; ++k) {
                const std::uint32_t t = at(p.x + kDx[k], p.y + kDy[k]);
                if (t == kNone) {
                    continue;
                }
                if (k % 2 == 1) {
                    // A corner: through the edge neighbours beside it?
                    const std::size_t before = (k + 7) % 8;
                    const std::size_t after = (k + 1) % 8;
                    if (at(p.x + kDx[before], p.y + kDy[before]) != kNone ||
                        at(p.x + kDx[after], p.y + kDy[after]) != kNone) {
                        continue;
                    }
                }
                neighbours_.push_back(t);
            }
            first_[s + 1] = static_cast<std::uint32_t>(neighbours_.size());
        }
    }

    std::size_t size() const { return pixels_.size(); }
    std::uint32_t componentIndex(std::uint32_t s) const { return pixels_[s]; }
    std::uint32_t local(std::uint32_t componentIndex) const { return local_[componentIndex]; }
    PixelAt pixel(std::uint32_t s) const { return c_.pixel(pixels_[s]); }
    int degree(std::uint32_t s) const { return static_cast<int>(first_[s + 1] - first_[s]); }
    const std::uint32_t* begin(std::uint32_t s) const { return neighbours_.data() + first_[s]; }
    const std::uint32_t* end(std::uint32_t s) const { return neighbours_.data() + first_[s + 1]; }

    // The skeleton pixel nearest to a component pixel, by steps through the component.
    std::uint32_t nearest(std::uint32_t from) const {
        if (local_[from] != kNone) {
            return local_[from];
        }
        std::vector<std::uint32_t> queue = {from};
        std::vector<std::uint32_t> seen = {from};
        const auto known = [&](std::uint32_t j) {
            return std::find(seen.begin(), seen.end(), j) != seen.end();
        };
        for (std::size_t n = 0; n < queue.size(); ++n) {
            const PixelAt p = c_.pixel(queue[n]);
            for (std::size_t k = 0; k < 8; ++k) {
                const std::uint32_t j = c_.find(p.x + kDx[k], p.y + kDy[k]);
                if (j == kNone || known(j)) {
                    continue;
                }
                if (local_[j] != kNone) {
                    return local_[j];
                }
                seen.push_back(j);
                queue.push_back(j);
            }
            if (queue.size() > 1024) {
                break; // a blob: no skeleton near
            }
        }
        return kNone;
    }

private:
    std::uint32_t at(int x, int y) const {
        const std::uint32_t j = c_.find(x, y);
        return j == kNone || kept_[j] == 0 ? kNone : local_[j];
    }

    const DarkComponent& c_;
    const std::vector<std::uint8_t>& kept_;
    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint32_t> local_;
    std::vector<std::uint32_t> first_;
    std::vector<std::uint32_t> neighbours_;
};

struct Node {
    double sumX = 0;
    double sumY = 0;
    int count = 0;
    double depth = 0;   // the furthest any of its pixels lies inside the line
    bool isEnd = false; // a trail's start or end
    LinePoint at() const { return {sumX / count, sumY / count}; }
};

struct Edge {
    std::uint32_t a;
    std::uint32_t b;
    std::vector<std::uint32_t> chain; // skeleton pixels from a's side to b's
    double length = 0;
    int uses = 1;
};

class Graph {
public:
    std::vector<Node> nodes;
    std::vector<Edge> edges;
    std::vector<std::uint32_t> parent;      // merged nodes: union-find
    std::vector<std::uint32_t> nodeOfPixel; // each skeleton pixel's node, kNone on a run

    std::uint32_t root(std::uint32_t n) {
        while (parent[n] != n) {
            parent[n] = parent[parent[n]];
            n = parent[n];
        }
        return n;
    }
    void unite(std::uint32_t a, std::uint32_t b) {
        a = root(a);
        b = root(b);
        if (a == b) {
            return;
        }
        parent[b] = a;
        nodes[a].sumX += nodes[b].sumX;
        nodes[a].sumY += nodes[b].sumY;
        nodes[a].count += nodes[b].count;
        nodes[a].depth = std::max(nodes[a].depth, nodes[b].depth);
        nodes[a].isEnd = nodes[a].isEnd || nodes[b].isEnd;
    }
    // Every edge's ends at their merged nodes.
    void settle() {
        for (Edge& e : edges) {
            e.a = root(e.a);
            e.b = root(e.b);
        }
    }
};

double stepLength(PixelAt p, PixelAt q) {
    return std::hypot(static_cast<double>(q.x - p.x), static_cast<double>(q.y - p.y));
}

// The graph of the skeleton: a node for each end, each cluster of junction pixels and
// each pixel forced to be one; an edge for each run of pixels between two nodes.
Graph buildGraph(const Skeleton& s, const std::vector<std::uint16_t>& distances,
                 const std::vector<std::uint32_t>& forced) {
    Graph g;
    std::vector<std::uint32_t> nodeOf(s.size(), kNone);
    std::vector<std::uint8_t> isForced(s.size(), 0);
    for (const std::uint32_t f : forced) {
        if (f != kNone) {
            isForced[f] = 1;
        }
    }
    const auto isNodePixel = [&](std::uint32_t p) { return s.degree(p) != 2 || isForced[p]; };
    // Junction pixels side by side are one junction.
    for (std::uint32_t p = 0; p < s.size(); ++p) {
        if (!isNodePixel(p) || nodeOf[p] != kNone) {
            continue;
        }
        const auto id = static_cast<std::uint32_t>(g.nodes.size());
        g.nodes.push_back({});
        std::vector<std::uint32_t> cluster = {p};
        nodeOf[p] = id;
        const bool junction = s.degree(p) >= 3;
        for (std::size_t n = 0; n < cluster.size() && junction; ++n) {
            for (const std::uint32_t* q = s.begin(cluster[n]); q != s.end(cluster[n]); ++q) {
                if (nodeOf[*q] == kNone && s.degree(*q) >= 3) {
                    nodeOf[*q] = id;
                    cluster.push_back(*q);
                }
            }
        }
        for (const std::uint32_t q : cluster) {
            const PixelAt at = s.pixel(q);
            g.nodes[id].sumX += at.x;
            g.nodes[id].sumY += at.y;
            g.nodes[id].count += 1;
            g.nodes[id].depth = std::max(g.nodes[id].depth, distances[s.componentIndex(q)] / 3.0);
            g.nodes[id].isEnd = g.nodes[id].isEnd || isForced[q];
        }
    }
    // A ring with no node on it, where nothing was forced onto it: its first pixel.
    std::vector<std::uint8_t> walked(s.size(), 0);
    for (std::uint32_t p = 0; p < s.size(); ++p) {
        if (nodeOf[p] == kNone) {
            continue;
        }
        for (const std::uint32_t* q = s.begin(p); q != s.end(p); ++q) {
            if (nodeOf[*q] != kNone) {
                // Two nodes side by side: an edge of no pixels, once.
                if (nodeOf[*q] != nodeOf[p] && p < *q) {
                    g.edges.push_back(
                        {nodeOf[p], nodeOf[*q], {}, stepLength(s.pixel(p), s.pixel(*q))});
                }
                continue;
            }
            if (walked[*q]) {
                continue; // walked from its other end
            }
            Edge e{nodeOf[p], kNone, {}, 0.0};
            std::uint32_t previous = p;
            std::uint32_t current = *q;
            e.length = stepLength(s.pixel(p), s.pixel(current));
            while (true) {
                walked[current] = 1;
                e.chain.push_back(current);
                std::uint32_t next = kNone;
                for (const std::uint32_t* r = s.begin(current); r != s.end(current); ++r) {
                    if (*r != previous) {
                        next = *r;
                        break;
                    }
                }
                if (next == kNone) {
                    break; // cannot happen: a run pixel has two neighbours
                }
                e.length += stepLength(s.pixel(current), s.pixel(next));
                if (nodeOf[next] != kNone) {
                    e.b = nodeOf[next];
                    break;
                }
                if (walked[next]) {
                    break; // cannot happen either
                }
                previous = current;
                current = next;
            }
            if (e.b != kNone) {
                g.edges.push_back(std::move(e));
            }
        }
    }
    g.parent.resize(g.nodes.size());
    std::iota(g.parent.begin(), g.parent.end(), 0u);
    g.nodeOfPixel = std::move(nodeOf);
    return g;
}

struct Half {
    std::uint32_t edge;
    bool forward; // from the edge's a to its b
};

class Walker {
public:
    Walker(Graph& g, const Skeleton& s, double width) : g_(g), s_(s) {
        reach_ = std::max<std::size_t>(4, static_cast<std::size_t>(std::lround(2.0 * width)));
    }

    std::uint32_t from(Half h) const { return h.forward ? g_.edges[h.edge].a : g_.edges[h.edge].b; }
    std::uint32_t to(Half h) const { return h.forward ? g_.edges[h.edge].b : g_.edges[h.edge].a; }

    // A point some way along the edge from the node it is left from (out) or arrived at.
    LinePoint along(Half h, bool nearEnd) const {
        const Edge& e = g_.edges[h.edge];
        const std::size_t m = e.chain.size();
        if (m == 0) {
            return g_.nodes[nearEnd ? from(h) : to(h)].at();
        }
        const std::size_t k = std::min(reach_, m) - 1;
        // Near the start of the half when leaving, near its end when arriving.
        const bool atA = h.forward != nearEnd;
        const PixelAt p = s_.pixel(e.chain[atA ? k : m - 1 - k]);
        return {static_cast<double>(p.x), static_cast<double>(p.y)};
    }
    LinePoint leaving(Half h) const {
        const LinePoint p = along(h, false);
        const LinePoint n = g_.nodes[from(h)].at();
        return {p.x - n.x, p.y - n.y};
    }
    LinePoint arriving(Half h) const {
        const LinePoint p = along(h, true);
        const LinePoint n = g_.nodes[to(h)].at();
        return {n.x - p.x, n.y - p.y};
    }

private:
    Graph& g_;
    const Skeleton& s_;
    std::size_t reach_;
};

double cosine(LinePoint a, LinePoint b) {
    const double na = std::hypot(a.x, a.y);
    const double nb = std::hypot(b.x, b.y);
    return na > 0 && nb > 0 ? (a.x * b.x + a.y * b.y) / (na * nb) : 0.0;
}

// Dijkstra over the nodes along edges used once; the path's edges to the nearest node
// that `wanted` accepts, none when it reaches none.
std::vector<std::uint32_t> pathToNearest(const Graph& g,
                                         const std::vector<std::vector<Half>>& around,
                                         std::uint32_t source,
                                         const std::function<bool(std::uint32_t)>& wanted) {
    const std::size_t n = g.nodes.size();
    std::vector<double> d(n, std::numeric_limits<double>::infinity());
    std::vector<std::uint32_t> via(n, kNone);
    using Item = std::pair<double, std::uint32_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    d[source] = 0;
    open.push({0.0, source});
    while (!open.empty()) {
        const auto [dist, v] = open.top();
        open.pop();
        if (dist > d[v]) {
            continue;
        }
        if (v != source && wanted(v)) {
            std::vector<std::uint32_t> path;
            for (std::uint32_t w = v; w != source;) {
                const Edge& e = g.edges[via[w]];
                path.push_back(via[w]);
                w = e.a == w ? e.b : e.a;
            }
            std::reverse(path.begin(), path.end()); // from the source on
            return path;
        }
        for (const Half h : around[v]) {
            const Edge& e = g.edges[h.edge];
            if (e.uses != 1 || e.a == e.b) {
                continue;
            }
            const std::uint32_t w = h.forward ? e.b : e.a;
            if (dist + e.length < d[w]) {
                d[w] = dist + e.length;
                via[w] = h.edge;
                open.push({d[w], w});
            }
        }
    }
    return {};
}

} // namespace

double skeletonLength(const DarkComponent& component, const std::vector<std::uint8_t>& kept) {
    const Skeleton s(component, kept);
    double length = 0.0;
    for (std::uint32_t p = 0; p < s.size(); ++p) {
        for (const std::uint32_t* q = s.begin(p); q != s.end(p); ++q) {
            length += stepLength(s.pixel(p), s.pixel(*q)) / 2.0;
        }
    }
    return length;
}

TrailResult trailThrough(const DarkComponent& component, const std::vector<std::uint8_t>& kept,
                         const std::vector<std::uint16_t>& distances, double width,
                         const TrailEnds& ends) {
    TrailResult result;
    const Skeleton s(component, kept);
    if (s.size() == 0 || ends.start == kNone) {
        result.fault = TrailFault::NotJoined;
        return result;
    }
    std::uint32_t start = s.nearest(ends.start);
    std::uint32_t end = ends.end == kNone ? kNone : s.nearest(ends.end);
    const bool findEnds = ends.end == kNone;
    if (start == kNone || (!findEnds && end == kNone)) {
        result.fault = TrailFault::NotJoined;
        return result;
    }
    // A click near the line's end means its end: the nearest dead end within reach along
    // the line, short of any junction.
    const auto towardsEnd = [&](std::uint32_t from, std::uint32_t other) {
        if (s.degree(from) >= 3) {
            return from;
        }
        std::vector<std::pair<std::uint32_t, double>> queue = {{from, 0.0}};
        std::vector<std::uint32_t> seen = {from};
        std::uint32_t best = from;
        double bestAt = std::numeric_limits<double>::infinity();
        for (std::size_t n = 0; n < queue.size(); ++n) {
            const auto [p, at] = queue[n];
            if (s.degree(p) == 1 && at < bestAt && p != other) {
                best = p;
                bestAt = at;
            }
            if (s.degree(p) >= 3) {
                continue;
            }
            for (const std::uint32_t* q = s.begin(p); q != s.end(p); ++q) {
                const double further = at + stepLength(s.pixel(p), s.pixel(*q));
                if (further <= ends.reach &&
                    std::find(seen.begin(), seen.end(), *q) == seen.end()) {
                    seen.push_back(*q);
                    queue.push_back({*q, further});
                }
            }
        }
        return best;
    };
    if (!findEnds) {
        start = towardsEnd(start, end);
        end = towardsEnd(end, start);
        if (start == end) {
            result.fault = TrailFault::SameEnds;
            return result;
        }
    }
    Graph g = buildGraph(s, distances, {start, end});
    if (g.nodes.size() > kMaxJunctions) {
        result.fault = TrailFault::TooManyJunctions;
        return result;
    }
    std::uint32_t startNode = g.nodeOfPixel[start];
    std::uint32_t endNode = end == kNone ? kNone : g.nodeOfPixel[end];
    if (startNode == kNone || (!findEnds && endNode == kNone)) {
        result.fault = TrailFault::NotJoined;
        return result;
    }

    // Degrees before any merge, to tell junctions.
    const auto degrees = [&]() {
        std::vector<int> degree(g.nodes.size(), 0);
        for (const Edge& e : g.edges) {
            if (e.uses > 0) {
                degree[e.a] += e.uses;
                degree[e.b] += e.uses;
            }
        }
        return degree;
    };
    // Junctions a short run apart are one junction: where two lines cross or touch, the
    // thinning often leaves two.
    {
        const std::vector<int> degree = degrees();
        const double mergeLength = std::max(3.0, 1.5 * width);
        for (Edge& e : g.edges) {
            const std::uint32_t a = g.root(e.a);
            const std::uint32_t b = g.root(e.b);
            const bool joinsEnds =
                (a == g.root(startNode) && endNode != kNone && b == g.root(endNode)) ||
                (endNode != kNone && a == g.root(endNode) && b == g.root(startNode));
            if (a != b && e.length <= mergeLength && degree[e.a] >= 3 && degree[e.b] >= 3 &&
                !joinsEnds) {
                g.unite(a, b);
                e.uses = 0;
            }
        }
        g.settle();
        startNode = g.root(startNode);
        endNode = endNode == kNone ? kNone : g.root(endNode);
        for (Edge& e : g.edges) {
            if (e.a == e.b && e.chain.empty()) {
                e.uses = 0;
            }
        }
    }
    // Short spurs left by the thinning at a line's edge go: those that reach no further
    // than the line is thick at their junction (into a corner of a bend, say).
    {
        const std::vector<int> degree = degrees();
        const auto spur = [&](std::uint32_t junction) {
            return std::max({3.0, 1.5 * width, 2.0 * g.nodes[junction].depth + 1.0});
        };
        for (Edge& e : g.edges) {
            if (e.uses == 0 || e.a == e.b) {
                continue;
            }
            const bool aLeaf = degree[e.a] == 1 && !g.nodes[e.a].isEnd;
            const bool bLeaf = degree[e.b] == 1 && !g.nodes[e.b].isEnd;
            if ((aLeaf && degree[e.b] >= 3 && e.length < spur(e.b)) ||
                (bLeaf && degree[e.a] >= 3 && e.length < spur(e.a))) {
                e.uses = 0;
            }
        }
    }
    std::vector<std::vector<Half>> around(g.nodes.size());
    const auto linkAll = [&]() {
        for (std::vector<Half>& a : around) {
            a.clear();
        }
        for (std::uint32_t i = 0; i < g.edges.size(); ++i) {
            if (g.edges[i].uses > 0) {
                around[g.edges[i].a].push_back({i, true});
                around[g.edges[i].b].push_back({i, false});
            }
        }
    };
    linkAll();

    // The line's own ends, when asked for: the two dead ends furthest apart along it.
    if (findEnds) {
        const std::vector<int> degree = degrees();
        const auto furthestLeaf = [&](std::uint32_t from) {
            std::vector<double> d(g.nodes.size(), std::numeric_limits<double>::infinity());
            using Item = std::pair<double, std::uint32_t>;
            std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
            d[from] = 0;
            open.push({0.0, from});
            std::uint32_t best = kNone;
            while (!open.empty()) {
                const auto [dist, v] = open.top();
                open.pop();
                if (dist > d[v]) {
                    continue;
                }
                if (degree[v] == 1 && (best == kNone || dist > d[best])) {
                    best = v;
                }
                for (const Half h : around[v]) {
                    const Edge& e = g.edges[h.edge];
                    const std::uint32_t w = h.forward ? e.b : e.a;
                    if (dist + e.length < d[w]) {
                        d[w] = dist + e.length;
                        open.push({d[w], w});
                    }
                }
            }
            return best;
        };
        const std::uint32_t a = furthestLeaf(startNode);
        const std::uint32_t b = a == kNone ? kNone : furthestLeaf(a);
        if (a != kNone && b != kNone && a != b) {
            startNode = a;
            endNode = b;
            g.nodes[a].isEnd = true;
            g.nodes[b].isEnd = true;
        }
    }
    const bool closed = endNode == kNone;

    // Dead ends off the way from start to end are walked into and back out of; what hangs
    // beyond the start or the end themselves lies past what was asked for and is left.
    {
        const std::size_t n = g.nodes.size();
        std::vector<int> tin(n, -1);
        std::vector<int> tout(n, -1);
        std::vector<int> low(n, 0);
        std::vector<std::uint32_t> viaEdge(n, kNone);
        struct Frame {
            std::uint32_t node;
            std::size_t next;
        };
        std::vector<Frame> stack = {{startNode, 0}};
        int clock = 0;
        tin[startNode] = low[startNode] = clock++;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> bridges; // edge, child
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next < around[f.node].size()) {
                const Half h = around[f.node][f.next++];
                if (h.edge == viaEdge[f.node]) {
                    continue;
                }
                const Edge& e = g.edges[h.edge];
                const std::uint32_t w = h.forward ? e.b : e.a;
                if (tin[w] < 0) {
                    viaEdge[w] = h.edge;
                    tin[w] = low[w] = clock++;
                    stack.push_back({w, 0});
                } else {
                    low[f.node] = std::min(low[f.node], tin[w]);
                }
                continue;
            }
            const std::uint32_t v = f.node;
            tout[v] = clock - 1;
            stack.pop_back();
            if (!stack.empty()) {
                const std::uint32_t u = stack.back().node;
                low[u] = std::min(low[u], low[v]);
                if (low[v] > tin[u]) {
                    bridges.push_back({viaEdge[v], v});
                }
            }
        }
        const auto within = [&](std::uint32_t node, std::uint32_t subtree) {
            return tin[node] >= tin[subtree] && tin[node] <= tout[subtree];
        };
        std::vector<std::uint8_t> dropped(n, 0);
        for (std::uint32_t v = 0; v < n; ++v) {
            dropped[v] = tin[v] < 0 ? 1 : 0; // not joined to the start
        }
        if (!closed && tin[endNode] < 0) {
            result.fault = TrailFault::NotJoined;
            return result;
        }
        for (const auto& [edge, child] : bridges) {
            if (!closed && within(endNode, child)) {
                continue; // on the way
            }
            const Edge& e = g.edges[edge];
            const std::uint32_t at = e.a == child ? e.b : e.a;
            if (!closed && (at == startNode || at == endNode)) {
                for (std::uint32_t v = 0; v < n; ++v) {
                    dropped[v] = dropped[v] || (tin[v] >= 0 && within(v, child));
                }
            } else {
                g.edges[edge].uses = 2;
            }
        }
        for (Edge& e : g.edges) {
            if (dropped[e.a] || dropped[e.b]) {
                e.uses = 0;
            }
        }
        linkAll();
    }

    // Every node even, so that one trail takes every edge: the trail's own ends made even by
    // a virtual edge between them, any other pair of odd nodes by the edges on the shortest
    // way between them, left out or walked twice.
    {
        std::vector<int> degree = degrees();
        if (!closed) {
            degree[startNode] += 1;
            degree[endNode] += 1;
        }
        std::vector<std::uint8_t> odd(g.nodes.size(), 0);
        for (std::uint32_t v = 0; v < g.nodes.size(); ++v) {
            odd[v] = degree[v] % 2 != 0 ? 1 : 0;
        }
        for (std::uint32_t v = 0; v < g.nodes.size(); ++v) {
            if (!odd[v]) {
                continue;
            }
            const std::vector<std::uint32_t> path =
                pathToNearest(g, around, v, [&](std::uint32_t w) { return odd[w] != 0; });
            if (path.empty()) {
                continue;
            }
            // A short way between them is a bridge where two strands touch, which the line
            // never walks: left out. A long one is walked twice rather than lost.
            double way = 0.0;
            for (const std::uint32_t edge : path) {
                way += g.edges[edge].length;
            }
            const bool bridge = way <= std::max(3.0, 2.0 * width + 2.0);
            std::uint32_t w = v;
            for (const std::uint32_t edge : path) {
                g.edges[edge].uses = bridge ? 0 : 2;
                w = g.edges[edge].a == w ? g.edges[edge].b : g.edges[edge].a;
            }
            odd[v] = 0;
            odd[w] = 0;
        }
    }

    // Hierholzer's trail, each step the straightest way on; the virtual edge, last in the
    // edges, is taken only when nothing else is left.
    const auto virtualEdge = static_cast<std::uint32_t>(g.edges.size());
    if (!closed) {
        g.edges.push_back({startNode, endNode, {}, 0.0, 1});
        around[startNode].push_back({virtualEdge, true});
        around[endNode].push_back({virtualEdge, false});
    }
    Walker walker(g, s, width);
    struct Step {
        std::uint32_t node;
        Half via;
        bool hasVia;
    };
    std::vector<Step> stack = {{startNode, {0, true}, false}};
    std::vector<Half> circuit;
    while (!stack.empty()) {
        const Step top = stack.back();
        const LinePoint in = top.hasVia ? walker.arriving(top.via) : LinePoint{0, 0};
        std::optional<Half> best;
        double bestScore = -std::numeric_limits<double>::infinity();
        for (const Half h : around[top.node]) {
            if (g.edges[h.edge].uses <= 0) {
                continue;
            }
            const double score = h.edge == virtualEdge ? -10.0 : cosine(in, walker.leaving(h));
            if (!best || score > bestScore) {
                best = h;
                bestScore = score;
            }
        }
        if (best) {
            g.edges[best->edge].uses -= 1;
            stack.push_back({walker.to(*best), *best, true});
        } else {
            if (top.hasVia) {
                circuit.push_back(top.via);
            }
            stack.pop_back();
        }
    }
    std::reverse(circuit.begin(), circuit.end());
    // The circuit as it runs from the start, cut where it would jump (which an even graph
    // never makes it do).
    std::vector<Half> trail;
    std::uint32_t at = startNode;
    for (const Half h : circuit) {
        if (walker.from(h) != at) {
            break;
        }
        trail.push_back(h);
        at = walker.to(h);
    }
    if (!closed) {
        const auto cut =
            std::find_if(trail.begin(), trail.end(), [&](Half h) { return h.edge == virtualEdge; });
        if (cut != trail.end()) {
            const bool fromStart = walker.from(*cut) == startNode && cut->forward;
            std::vector<Half> rotated(cut + 1, trail.end());
            rotated.insert(rotated.end(), trail.begin(), cut);
            if (fromStart) {
                // It runs from the end to the start: turned round.
                std::reverse(rotated.begin(), rotated.end());
                for (Half& h : rotated) {
                    h.forward = !h.forward;
                }
            }
            trail = std::move(rotated);
        }
    }
    SkeletonTrail out;
    out.closed = closed;
    const auto nodePoint = [&](std::uint32_t n) {
        out.points.push_back(g.nodes[n].at());
        std::uint32_t pixel = kNone;
        if (g.nodes[n].count == 1) {
            pixel = component.find(static_cast<int>(g.nodes[n].sumX),
                                   static_cast<int>(g.nodes[n].sumY));
        }
        out.pixel.push_back(pixel);
    };
    std::uint32_t first = trail.empty() ? startNode : walker.from(trail.front());
    nodePoint(first);
    std::vector<int> taken(g.edges.size(), 0);
    for (std::size_t i = 0; i < trail.size(); ++i) {
        const Half h = trail[i];
        const Edge& e = g.edges[h.edge];
        const std::size_t m = e.chain.size();
        for (std::size_t k = 0; k < m; ++k) {
            const std::uint32_t p = e.chain[h.forward ? k : m - 1 - k];
            const PixelAt at = s.pixel(p);
            out.points.push_back({static_cast<double>(at.x), static_cast<double>(at.y)});
            out.pixel.push_back(s.componentIndex(p));
        }
        nodePoint(walker.to(h));
        if (++taken[h.edge] == 2) {
            out.twice += e.length;
        }
        // Straight back along the edge just taken: the end of a dead end.
        if (i + 1 < trail.size() && trail[i + 1].edge == h.edge &&
            trail[i + 1].forward != h.forward && e.a != e.b) {
            out.deadEnds += 1;
        }
    }
    if (closed && out.points.size() > 1) {
        out.points.pop_back(); // the start again
        out.pixel.pop_back();
    }
    // The corner of a staircase goes where its neighbours touch across it: the trail steps
    // diagonally, a point to a pixel of the line's length.
    std::size_t left = 0;
    for (std::size_t i = 0; i < out.points.size(); ++i) {
        if (left > 0 && i + 1 < out.points.size() && out.pixel[i] != kNone &&
            out.pixel[left - 1] != kNone && out.pixel[i + 1] != kNone) {
            const LinePoint a = out.points[left - 1];
            const LinePoint b = out.points[i + 1];
            if (std::fabs(a.x - b.x) == 1.0 && std::fabs(a.y - b.y) == 1.0) {
                continue;
            }
        }
        out.points[left] = out.points[i];
        out.pixel[left] = out.pixel[i];
        ++left;
    }
    out.points.resize(left);
    out.pixel.resize(left);
    if (out.points.size() < 2) {
        result.fault = TrailFault::SameEnds;
        return result;
    }
    result.trail = std::move(out);
    return result;
}

} // namespace ravnalo
