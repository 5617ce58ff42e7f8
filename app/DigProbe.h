#pragma once

#include <optional>
#include <string>

#include "app/DigRequest.h"
#include "platform/fields/ContentValue.h"

namespace tf {

class PolygonIntersection;

// `tunnelfall dig`: runs a request on a real ground in a real engine scene (the ground object
// with its outline collider, mesh holder and PolygonIntersection, given its first frame) and
// reports what the ground then holds.
class DigProbe {
public:
    // Reads the request from the file, or stdin when there is none, and prints the report as
    // one JSON line. 0 when it ran (a ground error is part of the report), 2 for unreadable or
    // malformed input, with the reason on stderr.
    static int Main(const std::optional<std::string>& file);

    // {"rings", "outline", "mesh": {"positions", "indices", "vertices", "triangles", "area"},
    // "error"}. The first error raised stops the remaining ops; the state it left is reported.
    static ContentValue Run(const DigRequest& request);

private:
    static void Apply(const DigOp& op, PolygonIntersection& ground);
    static ContentValue Report(const PolygonIntersection& ground);
};

}  // namespace tf
