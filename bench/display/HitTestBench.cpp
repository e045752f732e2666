// A pointer move routed through a tree of 5,000 objects (50 rotated, scaled sprites of 99 filled
// shapes each), against the floor a hand-written test would reach: one loop over the same 5,000
// rectangles already transformed to stage coordinates.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "rt/display/InputRouter.h"
#include "rt/display/MouseEvent.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"

using namespace rt;

namespace {

struct Scene {
  Runtime runtime;
  Ref<Stage> stage = make<Stage>(720, 1280);
  std::vector<Rectangle> flat;  // every shape's stage bounds, bottom first
  int objects = 0;

  Scene() {
    for (int g = 0; g < 50; ++g) {
      auto group = make<Sprite>();
      group->setX(20 + (g % 5) * 140);
      group->setY(20 + (g / 5) * 120);
      group->setRotation(g * 7);
      group->setScaleX(1.1);
      stage->addChild(group);
      ++objects;
      for (int i = 0; i < 99; ++i) {
        auto s = make<Shape>();
        s->graphics().beginFill(0x336699);
        s->graphics().drawRect(0, 0, 8, 8);
        s->setX((i % 11) * 10);
        s->setY((i / 11) * 10);
        group->addChild(s);
        flat.push_back(s->getBounds(stage.get()));
        ++objects;
      }
    }
    stage->addEventListener(MouseEvent::MOUSE_MOVE, [](Event&) {});
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

// Points spread over the stage, most of them between shapes.
Point pointAt(int64_t i) {
  return {static_cast<double>((i * 37) % 720), static_cast<double>((i * 91) % 1280)};
}

void BM_PointerMoveThroughTree(benchmark::State& state) {
  Scene& s = scene();
  int64_t i = 0;
  for (auto _ : state) {
    Point p = pointAt(i++);
    s.stage->input().pointerMove(p.x, p.y);
  }
  state.counters["objects"] = s.objects;
}

void BM_FlatRectangleLoop(benchmark::State& state) {
  Scene& s = scene();
  int64_t i = 0;
  for (auto _ : state) {
    Point p = pointAt(i++);
    int hit = -1;
    for (int k = static_cast<int>(s.flat.size()) - 1; k >= 0; --k)
      if (s.flat[k].containsPoint(p)) {
        hit = k;
        break;
      }
    benchmark::DoNotOptimize(hit);
  }
}

BENCHMARK(BM_PointerMoveThroughTree);
BENCHMARK(BM_FlatRectangleLoop);

// Prints the ratio of the two mean times after the runs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      double t = r.GetAdjustedRealTime();
      if (r.benchmark_name().find("Tree") != std::string::npos) tree = t;
      if (r.benchmark_name().find("Flat") != std::string::npos) flat = t;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (tree > 0 && flat > 0)
      std::printf("pointer move through the tree / flat rectangle loop: %.2fx\n", tree / flat);
  }

 private:
  double tree = 0, flat = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
