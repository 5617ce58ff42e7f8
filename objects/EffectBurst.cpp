/*
 * Launches a volley of pooled pieces in a fixed fan pattern, so the same settings and burst number
 * give the same velocities. Play passes the object's position to PlayAt, which asks Due for
 * permission, caps the number through Launched and has LaunchPiece start the pieces one by one.
 * The count of completed bursts feeds Velocity and so shifts the pattern. The first piece that
 * cannot be made or lacks an EffectPiece sets failed_, which ends the loop and blocks later
 * bursts.
 */
#include "objects/EffectBurst.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "objects/EffectPiece.h"
#include "objects/EffectPool.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/ContentError.h"
#include "platform/fields/FieldEntryError.h"
#include "platform/fields/FieldTable.h"

namespace tf {
namespace {

// Pieces fly this far in front of what they burst from, so the ground does not hide them.
constexpr float InFront = -0.1f;

float Fraction(float value) {
    // Rounding down rather than towards zero keeps negative input in range too: 2.75 gives 0.75
    // and -0.25 also gives 0.75.
    return value - std::floor(value);
}

}  // namespace

const FieldTable& EffectBurst::Fields() {
    using B = EffectBurst;
    static const FieldTable table = FieldTable::Of<B>(
        Field::Property<B>("pieces", &B::Pieces, &B::SetPieces), Field("count", &B::count),
        Field("lifetime", &B::lifetime), Field("speed", &B::speed),
        Field("direction", &B::direction), Field("spread", &B::spread),
        Field("cooldown", &B::cooldown), Method("Play", &B::Play));
    return table;
}

void EffectBurst::SetPieces(std::vector<TemplateRef> pieces) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The whole list is checked before it is stored, so a refused list leaves the previous one
        // in place.
        if (pieces[i].Empty()) {
            throw FieldEntryError(i, "names no piece template");
        }
    }
    pieces_ = std::move(pieces);
}

void EffectBurst::Play() {
    PlayAt(GetTransform().Position());
}

void EffectBurst::PlayAt(Vec3 position) {
    const double now = GetEngine().GetTime().ScaledTime();
    if (!Due(now)) {
        return;
    }
    MultiObjectPool& pool = GetEngine().System<EffectPool>().Pieces();
    const int launched = Launched();
    const Vec3 at = position + Vec3(0.0f, 0.0f, InFront);
    for (int i = 0; i < launched && !failed_; ++i) {
        LaunchPiece(pool, i, launched, at);
    }
    // A burst that broke midway is not counted and starts no cooldown; pieces launched before the
    // fault keep flying.
    if (!failed_) {
        ++plays_;
        lastPlay_ = now;
    }
}

bool EffectBurst::Due(double now) const {
    if (failed_ || pieces_.empty() || count <= 0) {
        return false;
    }
    // The first burst ignores the cooldown, since lastPlay_ means nothing until one has played.
    return plays_ == 0 || now >= lastPlay_ + static_cast<double>(cooldown);
}

int EffectBurst::Launched() {
    if (count > MaxCount && !warnedCount_) {
        warnedCount_ = true;
        Log::Warning(Where("count") + ": " + std::to_string(count) + " pieces are too many; " +
                     std::to_string(MaxCount) + " fly");
    }
    return std::min(count, MaxCount);
}

void EffectBurst::LaunchPiece(MultiObjectPool& pool, int i, int launched, Vec3 at) {
    // The modulo cannot divide by zero: Due has already turned away an empty list.
    const TemplateRef& piece = pieces_[static_cast<std::size_t>(i) % pieces_.size()];
    ContentResult<SceneObject*> made = pool.GetOrInstantiate(piece, lifetime);
    if (!made) {
        Fail("pieces",
             "piece \"" + piece.Path() + "\" cannot be made:\n" + Describe(made.Errors()));
        return;
    }
    EffectPiece* flying = made.Value()->FindComponent<EffectPiece>();
    if (flying == nullptr) {
        GetScene().Destroy(*made.Value());
        Fail("pieces", "piece \"" + piece.Path() + "\" has no EffectPiece");
        return;
    }
    flying->Launch(at, Velocity(i, launched, plays_), lifetime);
}

Vec2 EffectBurst::Velocity(int i, int pieceCount, int play) const {
    const float index = static_cast<float>(i);
    const float round = static_cast<float>(play);
    const float share = (index + 0.5f) / static_cast<float>(pieceCount);
    // Golden-ratio steps: evenly spread, different from burst to burst, the same in every run.
    const float jitter =
        (Fraction(0.618034f * index + 0.414214f * round) - 0.5f) / static_cast<float>(pieceCount);
    const float angle = (direction + spread * (share - 0.5f + jitter)) * DegToRad;
    const float pace = 0.6f + 0.4f * Fraction(0.381966f * index + 0.707107f * round + 0.5f);
    return Vec2(std::cos(angle), std::sin(angle)) * (speed * pace);
}

void EffectBurst::Fail(const std::string& field, const std::string& message) {
    failed_ = true;
    Log::Error(Where(field) + ": " + message + "; the burst stays off");
}

}  // namespace tf
