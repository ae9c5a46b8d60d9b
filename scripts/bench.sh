#!/usr/bin/env bash
# Measures the game and writes bench/README.md, one table, all figures from this one run:
#   - every Google Benchmark's median (5 repetitions) against its budget in bench/budgets.tsv;
#   - the start-up (process start to the first non-blank picture) and memory (PSS and USS a few
#     seconds later, split by mapping) of the game on d12, of its splash, and of the two mahjong
#     solitaires Debian packages, kmahjongg and gnome-mahjongg, each measured RUNS times by
#     tools/probe under xvfb-run: cold (a fresh HOME and a fresh XDG_CACHE_HOME, where the driver
#     keeps its shader cache) and warm (the second start in both); the peers are installed with
#     apt-get for the measurement when they are missing;
#   - the cost of a still screen: CPU (of one core) and pictures presented in 20 s without input,
#     after 10 s to settle, on d12 with its clock running, the main menu, the map and the new-game
#     screen, and on both peers, each once by tools/probe --idle under xvfb-run in a fresh HOME;
#   - the frame rate on two cores (taskset -c 0,1, d12, 540 x 960) from --stats, which draws every
#     frame as while the pile turns, and at 1080 x 1920 both so and from --stats-over-board, whose
#     frames copy the still board from its kept picture as while only the interface moves;
#   - the web download per file, raw and gzip, the first load's bytes on the wire, its first frame over
#     10 Mbit/s and over a phone's 1.6 Mbit/s, and the still game
#     board's CPU and frames drawn, all from the browser test's output (a figure it prints none of
#     stays "not measured").
# Not run by CI: it installs packages and takes minutes. Run it by hand on an idle machine:
#   bash scripts/bench.sh            (RUNS=5 by default; BUILD_DIR=build, WEB_BUILD_DIR=build-web)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
web_build=${WEB_BUILD_DIR:-build-web}
runs=${RUNS:-5}
screen="-screen 0 600x1000x24"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j6 --target pyramids pyramids-probe board_bench catalogue_bench levelchoice_bench play_bench >/dev/null

export PATH="$PATH:/usr/games"  # where Debian puts the peers
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
peers=()
for peer in kmahjongg gnome-mahjongg; do
  if ! command -v "$peer" >/dev/null; then
    "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "$peer" >/dev/null || true
  fi
  command -v "$peer" >/dev/null && peers+=("$peer")
done

echo "benchmarks..." >&2
for b in board catalogue levelchoice play; do
  "$build/bench/${b}_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.1 --benchmark_format=json >"$work/bench_$b.json" 2>/dev/null
done

# probe NAME COMMAND...: RUNS measurements, each in a fresh HOME and data folder, and on its own
# session bus where there is one to start (kmahjongg quits without it).
session=()
command -v dbus-run-session >/dev/null && session=(dbus-run-session --)
# With WARM=1 each measurement is the second start in its HOME, once the graphics driver has kept
# the shaders it compiled in $XDG_CACHE_HOME.
probe() {
  local name=$1
  shift
  for ((i = 0; i < runs; i++)); do
    local home="$work/home_${name}_$i"
    mkdir -p "$home"
    for ((start = 0; start <= ${WARM:-0}; start++)); do
      HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
        xvfb-run -a -s "$screen" "${session[@]}" "$build/tools/probe/pyramids-probe" --settle 3 -- "$@" 2>/dev/null |
        sed "s/^/$name /" >"$work/probe_last.txt" || true
    done
    cat "$work/probe_last.txt" >>"$work/probe.txt"
  done
}
echo "start-up and memory..." >&2
: >"$work/probe.txt"
probe game "$build/src/pyramids" --level d12
WARM=1 probe game-warm "$build/src/pyramids" --level d12
probe splash "$build/src/pyramids"
for peer in "${peers[@]}"; do
  probe "$peer" "$peer"
  WARM=1 probe "$peer-warm" "$peer"
done

echo "idle screens..." >&2
# idle NAME COMMAND...: once, in a fresh HOME: 10 s to settle (the game's swipe tutorial fades out
# within them), then 20 s with nobody touching it.
: >"$work/idle.txt"
idle() {
  local name=$1
  shift
  local home="$work/idle_$name"
  mkdir -p "$home"
  HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    xvfb-run -a -s "$screen" "${session[@]}" "$build/tools/probe/pyramids-probe" --settle 10 --idle 20 -- "$@" 2>/dev/null |
    sed "s/^/$name /" >>"$work/idle.txt" || true
}
idle game "$build/src/pyramids" --level d12
idle menu "$build/src/pyramids" --scene mainmenu
idle map "$build/src/pyramids" --scene Map
idle new-game "$build/src/pyramids" --scene newGame
for peer in "${peers[@]}"; do idle "$peer" "$peer"; done

echo "two-core frame rate..." >&2
# The window opens at the largest 9:16 size the screen allows: a 540 x 960 screen gives 540 x 960.
HOME="$work/home_fps" taskset -c 0,1 xvfb-run -a -s "-screen 0 540x960x24" "$build/src/pyramids" --level d12 --stats --frames 600 \
  --data-dir "$work/home_fps" 2>/dev/null | grep '^stats (whole run)' >"$work/fps.txt" || true
# At a phone's 1080 x 1920: every frame whole (as while the pile turns), and every frame over the
# still board's kept picture (as while only the interface moves: the clock, a dialog).
for mode in stats stats-over-board; do
  HOME="$work/home_$mode" taskset -c 0,1 xvfb-run -a -s "-screen 0 1080x1920x24" "$build/src/pyramids" --level d12 --$mode \
    --frames 300 --data-dir "$work/home_$mode" 2>/dev/null | grep '^stats (whole run)' >"$work/fps_$mode.txt" || true
done

echo "web download and throttled first frame..." >&2
if [ -f "$web_build/web/pyramids.wasm" ]; then
  export NODE_PATH=/usr/share/nodejs
  cmake --build "$web_build" -j6 --target pyramids pyramids_page >/dev/null
  [ -d web/node_modules/playwright-core ] || npm ci --prefix web >/dev/null
  node web/test/browser_test.mjs "$web_build/web" >"$work/browser.txt" 2>&1 || true
else
  echo "no web build in $web_build (bash scripts/web.sh builds one); web rows not measured" >&2
  : >"$work/browser.txt"
fi

python3 - "$work" "$runs" bench/budgets.tsv bench/README.md "$web_build/web" <<'EOF'
import datetime, gzip, json, os, re, statistics, sys
work, runs, budgets_file, out, page = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]

budgets = {}
for line in open(budgets_file):
    if line.startswith('#') or not line.strip():
        continue
    name, budget, unit, why = line.rstrip('\n').split('\t')
    budgets[name] = (float(budget), unit, why)

to_ms = {'ns': 1e-6, 'us': 1e-3, 'ms': 1.0, 's': 1e3}
rows = []
def row(measure, value, budget, verdict):
    rows.append(f'| {measure} | {value} | {budget} | {verdict} |')

for program in ['board', 'catalogue', 'levelchoice', 'play']:
    try:
        data = json.load(open(f'{work}/bench_{program}.json'))
    except (OSError, ValueError):
        row(f'{program}_bench', 'did not run', '', 'not measured')
        continue
    for b in data['benchmarks']:
        if b.get('aggregate_name') != 'median':
            continue
        name = b['run_name'].split('/')[0]
        scale = to_ms[b['time_unit']]
        cpu = b['cpu_time'] * scale
        wall = b['real_time'] * scale
        if 'median_ms' in b:  # the solver times each deal itself and keeps the median of them
            cpu = wall = b['median_ms']
        budget, unit, why = budgets.get(name, (None, 'ms', ''))
        value = f'{cpu:.3g} ms CPU ({wall:.3g} ms wall)'
        if budget is None:
            row(f'`{name}`', value, 'none set', 'no budget')
        else:
            row(f'`{name}`: {why}', value, f'{budget:g} {unit}', 'within' if cpu <= budget else 'OVER')
        if 'worst_ms' in b and f'{name}.worst' in budgets:  # a slowest case with a budget of its own
            budget, unit, why = budgets[f'{name}.worst']
            row(f'`{name}` slowest: {why}', f'{b["worst_ms"]:.3g} ms', f'{budget:g} {unit}',
                'within' if b['worst_ms'] <= budget else 'OVER')

probes = {}
splits = {}
for line in open(f'{work}/probe.txt'):
    m = re.match(r'(\S+) first_frame_s=(\S+) pss_kib=(\d+)', line)
    if m:
        probes.setdefault(m.group(1), []).append((m.group(2), int(m.group(3))))
    m = re.match(r'(\S+) .*uss_kib=(\d+) driver_code_kib=(\d+)/(\d+) other_files_kib=(\d+)/(\d+) anonymous_kib=(\d+)/(\d+)', line)
    if m:
        splits.setdefault(m.group(1), []).append([int(x) for x in m.groups()[1:]])
def median_of(name, index):
    values = [v[index] for v in probes.get(name, []) if v[0] != 'none']
    return statistics.median(float(x) for x in values) if values else None
def first_frame(name):
    s = median_of(name, 0)
    return f'{s:.3f} s' if s is not None else 'not measured'
def pss(name):
    k = median_of(name, 1)
    return f'{k / 1024:.1f} MiB' if k is not None else 'not measured'
peers = [p for p in ['kmahjongg', 'gnome-mahjongg'] if p in probes]
peer_start = [median_of(p, 0) for p in peers if median_of(p, 0) is not None]
peer_pss = [median_of(p, 1) for p in peers if median_of(p, 1) is not None]
game_start, game_pss, splash_start = median_of('game', 0), median_of('game', 1), median_of('splash', 0)
peer_text = lambda f: ', '.join(f'{p} {f(p)}' for p in peers) or 'peers not measured'
kmahjongg_cold, kmahjongg_warm = median_of('kmahjongg', 0), median_of('kmahjongg-warm', 0)
peer_warm = lambda p: first_frame(p + '-warm')
def start_row(measure, name, goal, goal_text):
    value = median_of(name, 0)
    verdict = 'not measured' if value is None or goal is None else 'within' if value <= goal else 'OVER'
    row(measure, first_frame(name), goal_text, verdict)
start_row(f'first frame of d12, cold: fresh HOME and shader cache (median of {runs})', 'game', kmahjongg_cold,
          f'kmahjongg\'s, cold ({peer_text(first_frame)})')
start_row(f'first frame of d12, warm: second start, shaders in the driver\'s cache (median of {runs})', 'game-warm',
          kmahjongg_warm / 2 if kmahjongg_warm else None,
          f'half kmahjongg\'s, warm: {kmahjongg_warm / 2 if kmahjongg_warm else 0:.3f} s ({peer_text(peer_warm)})')
row('first frame of the splash', first_frame('splash'), 'sooner than d12\'s',
    'within' if splash_start is not None and game_start is not None and splash_start < game_start else 'not met')
if game_pss is not None and peer_pss:
    row('memory (PSS) while playing d12', pss('game'), f'the leaner peer: {min(peer_pss) / 1024:.1f} MiB ({peer_text(pss)})',
        'within' if game_pss <= min(peer_pss) else 'OVER')
else:
    row('memory (PSS) while playing d12', pss('game'), 'the leaner peer', 'not measured')
# The split by mapping, PSS / USS: medians of each figure over the runs.
def split(name, index):
    values = [v[index] for v in splits.get(name, [])]
    return statistics.median(values) / 1024 if values else None
def split_text(name, pss_index, uss_index):
    p, u = split(name, pss_index), split(name, uss_index)
    return f'{p:.1f} / {u:.1f} MiB' if p is not None else 'not measured'
for name in ['game'] + peers:
    if name not in splits:
        continue
    label = 'd12' if name == 'game' else name
    row(f'memory of {label}, PSS / USS: all', f'{pss(name).replace(" MiB", "")} / {split(name, 0):.1f} MiB', '', '')
    row(f'memory of {label}, PSS / USS: the graphics stack\'s code (Mesa, LLVM, EGL)', split_text(name, 1, 2), '', '')
    row(f'memory of {label}, PSS / USS: other code and files (the program, its libraries)', split_text(name, 3, 4), '', '')
    row(f'memory of {label}, PSS / USS: heaps, the driver\'s and the program\'s, textures included', split_text(name, 5, 6), '', '')

idle = {}
for line in open(f'{work}/idle.txt'):
    m = re.match(r'(\S+) .*idle_cpu_pct=(\S+) idle_frames=(-?\d+)', line)
    if m:
        idle[m.group(1)] = (float(m.group(2)), int(m.group(3)))
def idle_text(name):
    if name not in idle:
        return 'not measured'
    cpu, frames = idle[name]
    return f'{cpu:.1f} % of a core, {frames} pictures' if frames >= 0 else f'{cpu:.1f} % of a core'
peer_idle = ', '.join(f'{p} {idle_text(p)}' for p in peers if p in idle) or 'peers not measured'
for name, what in [('game', 'd12 with its clock running'), ('menu', 'the main menu'), ('map', 'the map'),
                   ('new-game', 'the new-game screen (its double-sided preview turns: it draws)')]:
    value = idle_text(name)
    verdict = 'not measured' if name not in idle else ('within' if idle[name][0] <= 2 else 'OVER')
    if name == 'new-game' and name in idle:
        verdict = 'reported'
    row(f'CPU while idle 20 s: {what}', value, f'2 % ({peer_idle})', verdict)
if 'game' in idle and idle['game'][1] >= 0:
    row('pictures presented in 20 s idle, d12', str(idle['game'][1]), 'about 20 (one a second for the clock)',
        'within' if idle['game'][1] <= 22 else 'OVER')

fps = open(f'{work}/fps.txt').read()
m = re.search(r'([\d.]+) fps, frame ([\d.]+) ms \(logic ([\d.]+), draw ([\d.]+), present ([\d.]+), display ([\d.]+)\).*owned memory ([\d.]+) MiB', fps)
if m:
    row('frames per second, d12, 540 x 960, two cores', f'{m.group(1)} (draw {m.group(4)} ms, present {m.group(5)} ms)', '60',
        'within' if float(m.group(1)) >= 60 else 'UNDER')
    row('memory the game owns while playing d12 (--stats)', f'{m.group(7)} MiB', '16 MiB', 'within' if float(m.group(7)) <= 16 else 'OVER')
    owned = re.search(r'owned memory [\d.]+ MiB \(textures ([\d.]+), glyph atlas ([\d.]+), buffers ([\d.]+), sounds ([\d.]+)\)', fps)
    if owned:
        row('of it, textures (held in the driver\'s heap) / glyph atlas / buffers / sounds',
            ' / '.join(owned.groups()) + ' MiB', '', '')
else:
    row('frames per second, d12, 540 x 960, two cores', 'not measured', '60', 'not measured')
for mode, what, goal in (('stats', 'every frame whole, as while the pile turns', 30),
                         ('stats-over-board', 'over the still board\'s kept picture, as while only the interface moves', 60)):
    m = re.search(r'([\d.]+) fps, frame [\d.]+ ms \(logic [\d.]+, draw ([\d.]+), present ([\d.]+)', open(f'{work}/fps_{mode}.txt').read())
    name = f'frames per second, d12, 1080 x 1920, two cores, {what}'
    if m:
        row(name, f'{m.group(1)} (draw {m.group(2)} ms, present {m.group(3)} ms)', str(goal), 'within' if float(m.group(1)) >= goal else 'UNDER')
    else:
        row(name, 'not measured', str(goal), 'not measured')

browser = open(f'{work}/browser.txt').read()
if not re.search(r'^# the page: ', browser, re.M) and os.path.isdir(page):
    # Without the browser, the files the page loads, gzipped as the browser test does.
    raw = packed = 0
    for name in sorted(os.listdir(page)):
        data = open(os.path.join(page, name), 'rb').read()
        size = len(gzip.compress(data, 9))
        browser += f'# {name}: {len(data)} bytes, {size} gzipped\n'
        raw, packed = raw + len(data), packed + size
    browser += f'# the page: {raw} bytes, {packed} gzipped\n'
for f in re.finditer(r'^# (\S+): (\d+) bytes, (\d+) gzipped', browser, re.M):
    row(f'web download: {f.group(1)}', f'{int(f.group(2)):,} bytes raw, {int(f.group(3)):,} gzip', '', '')
total = re.search(r'^# the page: (\d+) bytes, (\d+) gzipped', browser, re.M)
if total:
    row('web download, the whole page', f'{int(total.group(1)):,} bytes raw, {int(total.group(2)):,} gzip', '1,500,000 gzip',
        'within' if int(total.group(2)) <= 1_500_000 else 'OVER')
else:
    row('web download', 'not measured', '1,500,000 gzip', 'not measured')
for f in re.finditer(r'^## (\S+): (\d+) bytes, (\d+) gzipped', browser, re.M):
    row(f'web CJK font, fetched in its language only: {f.group(1)}', f'{int(f.group(2)):,} bytes raw, {int(f.group(3)):,} gzip', '', '')
page_idle = re.search(r'^idle: (\d+) frames drawn in ([\d.]+) s, ([\d.]+) % of a core', browser, re.M)
if page_idle:
    drawn, seconds, cpu = int(page_idle.group(1)), float(page_idle.group(2)), float(page_idle.group(3))
    row(f'web, still game board, {seconds:g} s (360 x 640, dpr 2; TaskDuration)', f'{cpu:.1f} % of a core, {drawn} frames drawn',
        '2 %, one frame a second', 'within' if cpu <= 2 and drawn <= seconds + 2 else 'OVER')
else:
    row('web, still game board', 'not measured', '2 %, one frame a second', 'not measured')
wire = re.search(r'first load on the wire: (\d+) bytes', browser)
row('web first load on the wire (brotli)', f'{int(wire.group(1)):,} bytes' if wire else 'not measured', '600,000 bytes',
    ('within' if int(wire.group(1)) <= 600_000 else 'OVER') if wire else 'not measured')
for label, network, goal in [('throttled', '10 Mbit/s, 40 ms', 1), ('phone', '1.6 Mbit/s, 150 ms (a phone\'s)', 4)]:
    first = re.search(label + r' first frame: ([\d.]+) s', browser)
    row(f'web first frame over {network}', f'{first.group(1)} s' if first else 'not measured', f'{goal} s',
        ('within' if float(first.group(1)) <= goal else 'OVER') if first else 'not measured')
japanese = re.search(r'throttled first Japanese frame: ([\d.]+) s', browser)
if japanese:
    row('web first frame in Japanese over 10 Mbit/s, 40 ms', f'{japanese.group(1)} s', '2.5 s',
        'within' if float(japanese.group(1)) <= 2.5 else 'OVER')

with open(out, 'w') as f:
    f.write('# Benchmarks and measurements\n\n')
    f.write('Written by `bash scripts/bench.sh` (not by CI: it installs the two peers with apt-get and takes\n'
            'minutes); every figure below comes from the same run. Benchmarks are medians of 5 repetitions,\n'
            'judged on CPU time (wall time is shown too: other work on the machine inflates it). Start-up is\n'
            'the time from the process start to the first picture on the screen (at least 16 colours), and\n'
            'memory the PSS and USS three seconds later, split by mapping, both by `tools/probe` under\n'
            'xvfb-run: cold with a throwaway HOME and XDG_CACHE_HOME (where the driver caches shaders), warm\n'
            f'at the second start in both, medians of {runs} runs. Budgets of the benchmarks are in\n'
            '`bench/budgets.tsv`.\n'
            'A still screen is measured once per screen by `tools/probe --idle 20` after 10 s to settle: the\n'
            'CPU the program and its children use over those 20 s (user and system time from /proc, in\n'
            'percent of one core) and the pictures it presents (the X server\'s damage reports on the root\n'
            'window, polled every 4 ms), with the same throwaway HOME and the same 600 x 1000 screen for\n'
            'the game and both peers. The frame rate comes from `--stats`, which draws every frame whole as\n'
            'while the pile turns, and at 1080 x 1920 also from `--stats-over-board`, whose frames copy the\n'
            'still board from the picture kept of it and draw only the interface over it, as while only the\n'
            'interface moves (the clock, a counter, a dialog).\n\n')
    f.write(f'Measured {datetime.datetime.utcnow():%Y-%m-%d %H:%M} UTC.\n\n')
    f.write('| measure | value | budget | verdict |\n|---|---|---|---|\n')
    f.write('\n'.join(rows) + '\n')
EOF
echo "wrote bench/README.md" >&2
