#pragma once

#include <string>
#include <vector>

#include "platform/content/TemplateRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace tf {

class FieldTable;
class MultiObjectPool;

// A short burst of pieces (dust where a finger digs, confetti at a reached goal, bubbles from a
// dissolving walker), taken from the engine's effect pool and given back after their lifetime.
// The pieces only draw: no physics, and no draw from the game's random source, so a burst never
// changes how a level plays. Their spread is a fixed pattern that shifts from burst to burst.
class EffectBurst final : public Behaviour {
public:
    // More pieces than this in one burst are not launched.
    static constexpr int MaxCount = 48;

    static const FieldTable& Fields();

    // Piece templates (each with an EffectPiece), used in turn, piece by piece. Every entry
    // must name one: an entry without is refused (a FieldEntryError naming it), so content
    // with a hole in its list fails to load instead of failing when the burst first plays.
    const std::vector<TemplateRef>& Pieces() const { return pieces_; }
    void SetPieces(std::vector<TemplateRef> pieces);
    int count = 8;
    // Seconds of scaled game time each piece flies.
    float lifetime = 0.6f;
    // World units per second, for the fastest piece; the slowest flies at 60% of it.
    float speed = 2.0f;
    // The middle of the spread, degrees counter-clockwise from the right (90 is up).
    float direction = 90.0f;
    // The fan the pieces fly out in, degrees (360 all around).
    float spread = 360.0f;
    // Seconds of scaled game time after a burst in which another one is skipped, so that a
    // finger dragging fast or a walker touched by many droplets does not pile pieces up.
    float cooldown = 0.0f;

    // Bursts from this object's position.
    void Play();
    // Bursts from a world point, drawn just in front of it.
    void PlayAt(Vec3 position);

    // How many bursts have played.
    int Plays() const { return plays_; }

private:
    // Whether a burst may play now: set up, not broken, and out of its cooldown.
    bool Due(double now) const;
    // How many pieces a burst launches (warns once when the count is too high).
    int Launched();
    void LaunchPiece(MultiObjectPool& pool, int i, int launched, Vec3 at);
    // The velocity of piece i of the burst numbered `play`.
    Vec2 Velocity(int i, int pieceCount, int play) const;
    // Logs a content fault once and stops this burst from playing again.
    void Fail(const std::string& field, const std::string& message);

    std::vector<TemplateRef> pieces_;
    int plays_ = 0;
    // Scaled time of the last burst.
    double lastPlay_ = 0.0;
    bool failed_ = false;
    bool warnedCount_ = false;
};

}  // namespace tf
