/**
 * The boss fight layouts every builder shares: the default procedure list the Boss Builder offers and the
 * named presets. Each change is made against the revision the builder read, so two builders changing the
 * shared settings at once cannot overwrite each other unseen; a change raises the revision.
 */
import { parseProcedureList, procedureCatalogue } from './procedures';
import type { ProcedureDef } from './world-types';
import type { JsonValue } from '../json';

/** Characters a preset's name may hold. */
export const PRESET_NAME_LIMIT = 60;

export const STALE_LAYOUTS =
  'The shared Boss Builder settings changed since you read them; reload them and try again.';

export interface BossPreset {
  name: string;
  entries: ProcedureDef[];
}

/** A change: the sentence that refuses it, or null when it was made. */
export type LayoutChange = string | null;

const isWhole = (value: JsonValue | undefined): value is number =>
  typeof value === 'number' && Number.isSafeInteger(value);

const runsOnMobiles = (name: string) =>
  procedureCatalogue.some((row) => row.name === name && (row.on & 1) === 1);

/** A preset's entries as the game holds a procedure list, or the sentence saying what is wrong. */
function presetEntries(value: JsonValue | undefined): ProcedureDef[] | string {
  if (!Array.isArray(value) || value.length === 0) return 'A preset needs at least one procedure.';
  const shaped = value.every(
    (entry) =>
      Array.isArray(entry) &&
      entry.length === 9 &&
      typeof entry[0] === 'string' &&
      /^\w+$/.test(entry[0]) &&
      entry.slice(1).every((n) => typeof n === 'number'),
  );
  if (!shaped)
    return 'Each procedure of a preset is its name, chance, skip flag, five arguments and damage category.';
  return parseProcedureList(value.map((entry) => (entry as JsonValue[]).join(' ')).join(';'), 'mob');
}

export class BossLayouts {
  private revision = 1;
  /** It starts as the mobile procedures the game runs in fights. */
  private defaultProcs = ['mob_breath', 'mob_heal_self', 'mob_stop_spell'];
  private readonly presets: BossPreset[] = [];

  /** The shared settings as "Builder.BossBuilder.Data" carries them. */
  snapshot(): JsonValue {
    return {
      revision: this.revision,
      defaultProcs: [...this.defaultProcs],
      presets: this.presets.map((preset) => ({
        name: preset.name,
        entries: preset.entries.map((entry) => [...entry]),
      })),
    };
  }

  /** Runs a change made against `revision`; a stale one is refused and a made one raises the revision. */
  private change(revision: JsonValue | undefined, apply: () => LayoutChange): LayoutChange {
    if (!isWhole(revision)) return 'Give the revision of the settings you changed.';
    if (revision !== this.revision) return STALE_LAYOUTS;
    const refused = apply();
    if (refused === null) this.revision += 1;
    return refused;
  }

  setDefaults(names: JsonValue | undefined, revision: JsonValue | undefined): LayoutChange {
    return this.change(revision, () => {
      if (!Array.isArray(names)) return 'Give the default list as procedure names.';
      const unknown = names.find((name) => typeof name !== 'string' || !runsOnMobiles(name));
      if (unknown !== undefined) return `The game runs no mobile procedure named ${JSON.stringify(unknown)}.`;
      this.defaultProcs = [...new Set(names as string[])];
      return null;
    });
  }

  /** Saves a preset; a name already taken in any letter case is replaced, under the name given now. */
  savePreset(
    name: JsonValue | undefined,
    entries: JsonValue | undefined,
    revision: JsonValue | undefined,
  ): LayoutChange {
    return this.change(revision, () => {
      const wanted = typeof name === 'string' ? name.trim() : '';
      if (wanted === '') return 'Give the preset a name.';
      if (wanted.length > PRESET_NAME_LIMIT)
        return `A preset name holds at most ${PRESET_NAME_LIMIT} characters.`;
      const list = presetEntries(entries);
      if (typeof list === 'string') return list;
      const preset = { name: wanted, entries: list };
      const at = this.indexOf(wanted);
      if (at < 0) this.presets.push(preset);
      else this.presets[at] = preset;
      return null;
    });
  }

  deletePreset(name: JsonValue | undefined, revision: JsonValue | undefined): LayoutChange {
    return this.change(revision, () => {
      const at = typeof name === 'string' ? this.indexOf(name.trim()) : -1;
      if (at < 0) return `There is no preset named ${JSON.stringify(name ?? '')}.`;
      this.presets.splice(at, 1);
      return null;
    });
  }

  private indexOf(name: string): number {
    const wanted = name.toLowerCase();
    return this.presets.findIndex((preset) => preset.name.toLowerCase() === wanted);
  }
}
