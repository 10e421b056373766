/**
 * Boss Builder fixtures: a catalogue that offers every fight mechanic for mobs next to procedures that run
 * at other times, and a mob list with both Forge controls, a guard, a passive and a death procedure.
 */
import { procedureCatalog, type ProcedureCatalog } from '../build/loot/procedureCatalog';
import type { ProcedureEntry } from '../build/loot/procedures';
import { combatMechanicProcs, type GeneratedFight } from '../build/bosses/bossBuilderData';
import type { MobRecord } from '../build/model/prototypeRecord';
import type { SpecCatalog } from '../session/builder/prototypeRequests';
import type { JsonValue } from '../session/gmcpMessage';
import { ScriptedSession } from './builderTesting';
import { procedureCatalogAnswer } from './lootTesting';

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

/** The game's catalogue with the procedures the archetypes build, for the Boss Builder's dialogs. */
export const bossCatalogAnswer: SpecCatalog = {
  ...procedureCatalogAnswer,
  rows: [
    ...procedureCatalogAnswer.rows,
    ...[
      [
        'area_attack',
        'Strikes everyone in the room.',
        ['min damage', 'max damage', 'below HP percent', 'above HP percent', ''],
      ],
      [
        'mob_phase',
        'Changes phase at a hit-point threshold.',
        ['phase kind', 'effect', 'HP percent', '', ''],
      ],
      [
        'mob_shield',
        'Raises a shield that absorbs damage.',
        ['shield points', 'weakness category (0 any, 1 physical)', '', 'HP percent', ''],
      ],
      ['enrage', 'Hits harder when hurt.', ['damage percent', '', 'HP percent', '', '']],
      ['mob_disarm', 'Knocks a weapon away.', ['rounds', '', '', '', '']],
      ['damage_ramp', 'Hits a little harder each round.', ['percent per round', '', 'HP percent', '', '']],
      ['suppress_heal', 'Weakens healing on its attackers.', ['percent', 'HP percent', '', '', '']],
      ['switch_target', 'Turns on another attacker.', ['', '', '', '', '']],
    ].map(([name, text, args]) => ({
      name: name as string,
      on: 1,
      text: text as string,
      when: 'each combat round',
      args: args as string[],
      cat: name === 'area_attack' ? 'damage category (0 any, 1 physical)' : '',
      term: false,
    })),
  ],
};

type Packages = [string, Record<string, unknown>][];

/**
 * A game that keeps the shared Boss Builder settings and a few mobs: it answers the shared settings and their
 * changes (refusing a stale revision), a fight per group size, the mob list and each mob's record. A package
 * named in `refusals` is refused with its sentence.
 */
export class BossBuilderGame extends ScriptedSession {
  shared: {
    revision: number;
    defaultProcs: string[];
    presets: { name: string; entries: ProcedureEntry[] }[];
  } = {
    revision: 3,
    defaultProcs: ['mob_cleave', 'pzar_maximus', 'mob_throw', 'area_attack'],
    presets: [
      {
        name: 'Gate warden',
        entries: [proc('mob_throw', 20, 0, 30, 50), proc('enrage', 100, 0, 125, 0, 25)],
      },
    ],
  };
  readonly refusals = new Map<string, string>();

  /** The fight the game generates for a group size. */
  fightFor: (partySize: number) => GeneratedFight = (partySize) => generatedFight({ partySize });

  constructor(private readonly mobs: readonly MobRecord[] = []) {
    super();
  }

  override gmcp(pkg: string, data?: JsonValue): void {
    super.gmcp(pkg, data);
    const params = (data ?? {}) as Record<string, unknown>;
    queueMicrotask(() => this.answer(this.reply(pkg, params)));
  }

  private change(params: Record<string, unknown>, apply: () => void): Packages {
    if (params.revision !== this.shared.revision)
      return [
        ['Builder.Result', { ok: false, message: 'Another builder changed the shared settings first.' }],
      ];
    apply();
    this.shared = { ...this.shared, revision: this.shared.revision + 1 };
    return [['Builder.BossBuilder.Data', structuredClone(this.shared)]];
  }

  private reply(pkg: string, params: Record<string, unknown>): Packages {
    const refusal = this.refusals.get(pkg);
    if (refusal !== undefined) return [['Builder.Result', { ok: false, message: refusal }]];
    const name = String(params.name ?? '');
    const same = (preset: { name: string }) => preset.name.toLowerCase() === name.toLowerCase();
    switch (pkg) {
      case 'Builder.BossBuilder.Get':
        return [['Builder.BossBuilder.Data', structuredClone(this.shared)]];
      case 'Builder.BossBuilder.SetDefaults':
        return this.change(params, () => (this.shared.defaultProcs = params.defaultProcs as string[]));
      case 'Builder.BossBuilder.SavePreset':
        return this.change(params, () => {
          const preset = { name, entries: params.entries as ProcedureEntry[] };
          const at = this.shared.presets.findIndex(same);
          this.shared.presets =
            at < 0 ? [...this.shared.presets, preset] : this.shared.presets.with(at, preset);
        });
      case 'Builder.BossBuilder.DeletePreset':
        return this.change(
          params,
          () => (this.shared.presets = this.shared.presets.filter((preset) => !same(preset))),
        );
      case 'Builder.BossBuilder.GenerateFight':
        return [['Builder.BossBuilder.GeneratedFight', { ...this.fightFor(Number(params.partySize)) }]];
      case 'Builder.List':
        return [['Builder.List', { rows: this.mobs.map((mob) => [mob.vnum, mob.short, []]), more: false }]];
      case 'Builder.Preview': {
        const found = this.mobs.find((mob) => mob.vnum === params.vnum);
        return found
          ? [['Builder.Data', structuredClone(found) as unknown as Record<string, unknown>]]
          : [['Builder.Result', { ok: false, message: `Mob #${String(params.vnum)} does not exist.` }]];
      }
      default:
        return [];
    }
  }
}
