#pragma once

#include <string>

namespace tf::testing {

// The camera and the gameplay manager a test's game scene starts with: the camera (with its own
// `camera` fields) kept 10 units in front of the level by its controller, and the manager that
// moves it and digs through the input handler at `input`; `manager` holds the manager's other
// fields, its levels among them.
inline std::string CameraAndManagerJson(const std::string& camera, const std::string& input,
                                        const std::string& manager) {
    return R"({"name": "Camera", "position": [0, 0, -10],
       "components": [{"type": "Camera")" +
           camera + R"(}, {"type": "CameraController", "offset": [0, 0, -10]}]},
      {"name": "Manager", "components": [{"type": "GameplayManager",
        "cameraController": "Camera", "inputHandler": ")" +
           input + R"(", )" + manager + "}]}";
}

}  // namespace tf::testing
