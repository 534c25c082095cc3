// Measures how loud a recorded WAV file is over time, for the real-sound test.
//   wav_activity FILE                 every 100 ms window: its start (s) and RMS level (dBFS)
//   wav_activity FILE level A B       the median window level between A and B seconds
//   wav_activity FILE bursts A B      the start (s) of each burst between A and B, one a line
// A burst is a run of windows at least 10 dB above the span's median level (the music or
// the silence under the sound effects) and above -60 dBFS; it ends once the level falls
// back under half that margin, so one long effect is one burst.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double WindowSeconds = 0.1;
constexpr double Silence = -120;  // dBFS given to digital silence
constexpr double BurstMargin = 10;
constexpr double AudibleLevel = -60;

// RMS level in dBFS of each window, all channels together.
std::vector<double> WindowLevels(const char* path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path, SFM_READ, &info);
  if (f == nullptr) {
    std::fprintf(stderr, "wav_activity: %s: %s\n", path, sf_strerror(nullptr));
    std::exit(2);
  }
  const auto frames = static_cast<sf_count_t>(info.samplerate * WindowSeconds);
  std::vector<float> block(static_cast<size_t>(frames * info.channels));
  std::vector<double> levels;
  sf_count_t got;
  while ((got = sf_readf_float(f, block.data(), frames)) == frames) {
    double sum = 0;
    for (float s : block) sum += static_cast<double>(s) * s;
    const double rms = std::sqrt(sum / static_cast<double>(block.size()));
    levels.push_back(rms > 0 ? std::max(Silence, 20 * std::log10(rms)) : Silence);
  }
  sf_close(f);
  return levels;
}

double Median(std::vector<double> v) {
  if (v.empty()) return Silence;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 5) {
    std::fprintf(stderr, "usage: wav_activity FILE [level|bursts FROM TO]\n");
    return 2;
  }
  const std::vector<double> levels = WindowLevels(argv[1]);
  if (argc == 2) {
    for (size_t i = 0; i < levels.size(); ++i) std::printf("%.1f %.1f\n", static_cast<double>(i) * WindowSeconds, levels[i]);
    return 0;
  }
  const std::string question = argv[2];
  const double from = std::atof(argv[3]), to = std::atof(argv[4]);
  const auto first = static_cast<size_t>(std::max(0.0, from / WindowSeconds));
  const auto last = std::min(levels.size(), static_cast<size_t>(std::max(0.0, to / WindowSeconds)));
  if (first >= last) {
    std::fprintf(stderr, "wav_activity: the file has no windows between %s and %s s\n", argv[3], argv[4]);
    return 1;
  }
  const std::vector<double> span(levels.begin() + static_cast<std::ptrdiff_t>(first),
                                 levels.begin() + static_cast<std::ptrdiff_t>(last));
  const double floor = Median(span);
  if (question == "level") {
    std::printf("%.1f\n", floor);
    return 0;
  }
  if (question != "bursts") {
    std::fprintf(stderr, "wav_activity: unknown question %s\n", question.c_str());
    return 2;
  }
  const double on = std::max(floor + BurstMargin, AudibleLevel);
  const double off = std::max(floor + BurstMargin / 2, AudibleLevel);
  bool inBurst = false;
  for (size_t i = 0; i < span.size(); ++i) {
    if (!inBurst && span[i] >= on) {
      inBurst = true;
      std::printf("%.1f\n", static_cast<double>(first + i) * WindowSeconds);
    } else if (inBurst && span[i] < off) {
      inBurst = false;
    }
  }
  return 0;
}
