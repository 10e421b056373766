/**
 * One autopilot tick through the real automation engine: 4 logged-in character windows (telnet sessions
 * over in-memory pipes) in one group, each with Auto on and fighting among 10 mobs, and 70 rules of which
 * only the last holds, so every tick weighs all 70 for every character and then sends one command each
 * (naming the weakest group member). The clock moves 10 s between ticks, so every character is due at
 * every tick. Prints the median and the 99th percentile of 5,000 ticks; building the store and the
 * sessions is left out.
 *
 *   npx tsx bench/automation/autopilotTick.ts
 *
 * Prints "name: value unit" lines.
 */
import { performance } from 'node:perf_hooks';
import { Autopilot } from '../../ui/automation/autopilot';
import { engineWith, gameData, playingWindow } from '../../ui/testing/automationTesting';
import type { AutopilotCondition, AutopilotRule } from '../../ui/automation/profileRecords';

const TICKS = 5_000;
const names = ['Aldric', 'Mirelle', 'Sefa', 'Tamsin'];

const mobs = Array.from({ length: 10 }, (_, index) => ({
  name: `a cave troll ${index + 1}`,
  is_target: index === 0,
  npc: true,
  vs_group: index < 4,
  fighting: names[index % names.length],
  level: 10 + index,
  hp_pct: 90 - index * 5,
  my_effects: ['bleed'],
  mage_effects: [{ mine: true, school: 'fire' }],
}));

const windows = names.map((name, index) => {
  const window = playingWindow(`w${index + 1}`, name, index % 2 === 0 ? 'Monk' : 'Cleric');
  gameData(window, 'Char.Vitals', { hp: 70 + index, maxhp: 100, mana: 60, maxmana: 100, mv: 80, maxmv: 100 });
  gameData(window, 'Room.Info', { num: 3001, name: 'Square' });
  gameData(window, 'Room.Mobs', mobs);
  gameData(window, 'Group', {
    leader: 'Aldric',
    tank: 'Aldric',
    members: names.map((member, place) => ({
      name: member,
      here: true,
      npc: false,
      hp: 50 + place * 10,
      maxhp: 100,
    })),
  });
  return window;
});

// Each rule but the last fails at its last condition, after the others were weighed.
const failing: AutopilotCondition[] = [
  { kind: 'mana-above', value: 10 },
  { kind: 'enemies-atleast', value: 2 },
  { kind: 'ally-below', value: 90 },
  { kind: 'target-named', value: 'troll' },
  { kind: 'level-atleast', value: 99 },
];
const rules: AutopilotRule[] = Array.from({ length: 70 }, (_, index) => ({
  id: `r${index}`,
  enabled: true,
  command: index === 69 ? 'heal $weakest' : `kick ${index}`,
  every: 2.7,
  when: index === 69 ? failing.slice(0, 4) : failing,
}));

const { engine, env } = engineWith(windows, { autopilot: rules });
engine.setStore({
  ...engine.store,
  auto: Object.fromEntries(names.map((name) => [name.toLowerCase(), true])),
});
let clock = 0;
env.idleMinutes = 0;
Object.assign(env, { autopilot: new Autopilot(engine), now: () => clock });

const times: number[] = [];
for (let tick = 0; tick < TICKS; tick += 1) {
  clock += 10_000;
  const started = performance.now();
  engine.tick();
  times.push(performance.now() - started);
}
const sentCount = windows.reduce((sum, window) => sum + window.pipe.lines().length, 0);
if (sentCount !== TICKS * names.length)
  throw new Error(`Expected ${TICKS * names.length} commands, got ${sentCount}.`);
times.sort((a, b) => a - b);
console.log(`autopilot_tick_median: ${(times[times.length >> 1] * 1000).toFixed(1)} us`);
console.log(`autopilot_tick_p99: ${(times[Math.floor(times.length * 0.99)] * 1000).toFixed(1)} us`);
