// Scores through a General MIDI soundfont, with FluidSynth.
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/score.h"

namespace engine::score {

namespace {

struct Event {
    std::int64_t frame;
    bool on;
    int channel, key, velocity;
};

// The synthesiser at its own gain is quiet for a finished mix; this brings a typical piece to
// about -18 dB of full scale.
constexpr double kLevel = 2.2;

// FluidSynth's own messages would go to the terminal; a failed load is reported by its result.
void Quiet(int, const char*, void*) {}

}  // namespace

std::optional<Rendered> Render(const Performance& p, const std::filesystem::path& soundfont, std::string* error) {
    static const bool quieted = [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, Quiet, nullptr);
        return true;
    }();
    (void)quieted;
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kClipRate);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_settings_setint(settings, "synth.polyphony", 512);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 1);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    auto done = [&] {
        if (synth) delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    };
    if (!synth) {
        if (error) *error = "the synthesiser could not be made";
        done();
        return std::nullopt;
    }
    if (fluid_synth_sfload(synth, soundfont.string().c_str(), 1) == FLUID_FAILED) {
        if (error) *error = "the soundfont " + soundfont.string() + " could not be read";
        done();
        return std::nullopt;
    }
    fluid_synth_set_reverb_group_roomsize(synth, -1, p.reverbRoom);
    fluid_synth_set_reverb_group_damp(synth, -1, 0.35);
    fluid_synth_set_reverb_group_width(synth, -1, 0.9);
    fluid_synth_set_reverb_group_level(synth, -1, p.reverbLevel);

    for (const auto& c : p.channels) {
        if (c.channel == 9) fluid_synth_program_change(synth, 9, c.program);
        else fluid_synth_program_select(synth, c.channel, 1, c.bank, c.program);
        fluid_synth_cc(synth, c.channel, 7, c.volume);
        fluid_synth_cc(synth, c.channel, 10, c.pan);
        fluid_synth_cc(synth, c.channel, 91, c.reverb);
        fluid_synth_cc(synth, c.channel, 93, c.chorus);
    }

    // A looping piece is played twice and the second time kept: its opening then already holds
    // the last bars' ringing, and the loop point cannot be heard.
    const std::int64_t pass = p.Frames(kClipRate);
    const int passes = p.loop ? 2 : 1;
    const std::int64_t total = pass * passes + (p.loop ? 0 : static_cast<std::int64_t>(p.tail * kClipRate));
    std::vector<Event> events;
    events.reserve(p.notes.size() * 2 * passes);
    for (int k = 0; k < passes; ++k) {
        const std::int64_t offset = pass * k;
        for (const auto& n : p.notes) {
            // Of the first pass only what still rings into the second matters.
            if (k + 1 < passes && p.FrameOf(n.end, kClipRate) < pass - 8 * kClipRate) continue;
            const std::int64_t on = offset + p.FrameOf(n.start, kClipRate);
            // A hair short of the written end, so a repeated key is struck afresh.
            const std::int64_t off = std::max(on + 1, offset + p.FrameOf(n.end, kClipRate) - 64);
            events.push_back({on, true, n.channel, n.key, n.velocity});
            events.push_back({off, false, n.channel, n.key, 0});
        }
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        if (a.frame != b.frame) return a.frame < b.frame;
        return !a.on && b.on;
    });

    std::vector<float> left(static_cast<std::size_t>(total)), right(static_cast<std::size_t>(total));
    std::int64_t at = 0;
    auto renderTo = [&](std::int64_t frame) {
        frame = std::min(frame, total);
        while (at < frame) {
            const int n = static_cast<int>(std::min<std::int64_t>(frame - at, 4096));
            fluid_synth_write_float(synth, n, left.data(), static_cast<int>(at), 1, right.data(), static_cast<int>(at), 1);
            at += n;
        }
    };
    for (const auto& e : events) {
        renderTo(e.frame);
        if (e.on) fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
        else fluid_synth_noteoff(synth, e.channel, e.key);
    }
    renderTo(total);
    done();

    const std::int64_t from = p.loop ? pass : 0;
    Rendered r;
    for (std::int64_t i = from; i < total; ++i)
        r.peak = std::max<double>(r.peak, std::max(std::fabs(left[i]), std::fabs(right[i])) * p.gain * kLevel);
    // Never clipped: a piece that would go over full scale is turned down as a whole.
    const double scale = kLevel * p.gain * (r.peak > 0.98 ? 0.98 / r.peak : 1.0);
    r.frames.reserve(static_cast<std::size_t>(total - from) * 2);
    for (std::int64_t i = from; i < total; ++i) {
        r.frames.push_back(static_cast<std::int16_t>(std::lrint(std::clamp(left[i] * scale, -1.0, 1.0) * 32767)));
        r.frames.push_back(static_cast<std::int16_t>(std::lrint(std::clamp(right[i] * scale, -1.0, 1.0) * 32767)));
    }
    return r;
}

}  // namespace engine::score
