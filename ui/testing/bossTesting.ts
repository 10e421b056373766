/**
 * Boss Builder fixtures: a catalogue that offers every fight mechanic for mobs next to procedures that run
 * at other times, and a mob list with both Forge controls, a guard, a passive and a death procedure.
 */
import { procedureCatalog, type ProcedureCatalog } from '../build/loot/procedureCatalog';
import type { ProcedureEntry } from '../build/loot/procedures';
import { combatMechanicProcs, type GeneratedFight } from '../build/bosses/bossBuilderData';

const row = (name: string, when: string, on = 1) => ({
  name,
  on,
  text: `${name} text.`,
  when,
  args: [],
  cat: '',
});

export const bossCatalog: ProcedureCatalog = procedureCatalog({
  rows: [
    ...combatMechanicProcs.map((name) => row(name, 'each combat round')),
    row('mob_guard', 'when someone enters'),
    row('mob_regen', 'Passive'),
    row('mob_counter', 'While Taking Damage'),
    row('mob_curse_on_death', 'at its death'),
    row('load_item_on_death', ''),
    row('mob_greet', 'when a player arrives'),
    row('forge_drop', 'on death'),
    row('forge_mythic', 'on death'),
    row('obj_glow', 'when worn', 2),
  ],
  cats: [],
  spells: [],
});

export const proc = (name: string, chance = 100, ...values: number[]): ProcedureEntry => {
  const [skip = 0, a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0, category = 0] = values;
  return [name, chance, skip, a1, a2, a3, a4, a5, category];
};

export const names = (list: readonly ProcedureEntry[]): string[] => list.map((entry) => entry[0]);

/** A boss whose list mixes both Forge controls, mechanics, a guard and a death loot procedure. */
export const bossSpecs = {
  saved: 1,
  list: [
    proc('forge_drop', 100, 0, 5),
    proc('mob_guard'),
    proc('mob_throw', 20),
    proc('load_item_on_death', 100, 0, 1234),
    proc('mob_regen'),
    proc('mob_greet'),
    proc('forge_mythic', 100, 0, 77),
  ],
};

export function generatedFight(patch: Partial<GeneratedFight> = {}): GeneratedFight {
  return {
    partySize: 6,
    phases: 2,
    phaseThresholds: [50],
    tierCounts: { tier1: 2, tier2: 1, tier3: 0, phaseRows: 1, total: 4 },
    counters: ['Rotate tanks', 'Resist fire'],
    entries: [
      proc('mob_phase', 100, 0, 3, 10, 50),
      proc('mob_throw', 30, 0, 40, 60),
      proc('area_attack', 25, 0, 30, 50),
    ],
    ...patch,
  };
}
