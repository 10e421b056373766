/**
 * The prototype Forge configuration of one builder client: its tables and zone rules of one revision, and
 * the builder's drafts, which no failed load or save ever loses. One load or save runs at a time; each run
 * holds the generation it started in, and a disposed store or a newer load turns its late answers away.
 */
import { Listeners } from '../../common/listeners';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { Params } from '../../session/builder/builderReplies';
import {
  forgeConfigSchema,
  forgeRuntimeDescription,
  type ForgeConfigHead,
  type ForgeConfigZones,
} from './forgeConfig';
import {
  loadForgeConfigTables,
  readForgeConfigZones,
  saveForgeConfigRow,
  saveForgeConfigZone,
} from './forgeConfigRequests';
import type { ZoneRow } from '../zones/zoneRow';
import { forgeCellKey, type ForgeRow, type ForgeZoneRule } from './forgeTables';

export const CONFIGURATION_CHANGED_WHILE_LOADING =
  'Prototype configuration changed while loading. Reload to try again; your draft is kept.';
export const ROW_DRAFTS_INVALID =
  "Enter a whole number within each value's allowed range. Your draft is kept.";
export const ZONE_CHANCE_INVALID = 'Chance must be 0.1 to 100 percent, in tenths. Your draft is kept.';

/** A drafted zone rule: a look and a chance in percent as typed, or the removal of the rule. */
export interface ForgeZoneDraft {
  readonly theme: string;
  readonly chance: string;
  readonly off?: true;
}

export interface ForgeConfigState {
  readonly status: 'loading' | 'ready' | 'error';
  readonly rows: readonly ForgeRow[];
  readonly zones: ForgeConfigZones | null;
  readonly revision: number;
  /** Cell key to the typed text. */
  readonly drafts: Readonly<Record<string, string>>;
  readonly zoneDrafts: Readonly<Record<number, ForgeZoneDraft>>;
  readonly busy: boolean;
  readonly note: string;
}

const initialState: ForgeConfigState = {
  status: 'loading',
  rows: [],
  zones: null,
  revision: 0,
  drafts: {},
  zoneDrafts: {},
  busy: false,
  note: '',
};

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** A draft that is a whole number within the cell's range, as that number; undefined for any other text. */
export function draftNumber(row: ForgeRow, text: string): number | undefined {
  if (!/^-?\d+$/.test(text)) return undefined;
  const value = Number(text);
  return Number.isSafeInteger(value) && value >= row[6] && value <= row[7] ? value : undefined;
}

/** A chance typed in percent with at most one decimal, as tenths 1 to 1000. */
function zoneChance(text: string): number | undefined {
  if (!/^\d+(\.\d)?$/.test(text)) return undefined;
  const tenths = Math.round(Number(text) * 10);
  return tenths >= 1 && tenths <= 1000 ? tenths : undefined;
}

const without = <V>(record: Readonly<Record<string | number, V>>, key: string | number): Record<string, V> =>
  Object.fromEntries(Object.entries(record).filter(([entry]) => entry !== String(key)));

export class ForgeConfigStore {
  private state: ForgeConfigState = initialState;
  private readonly listeners = new Listeners<[ForgeConfigState]>();
  private generation = 0;
  private live = false;

  constructor(private readonly client: BuilderClient) {}

  subscribe(listener: (state: ForgeConfigState) => void): () => void {
    return this.listeners.add(listener);
  }

  snapshot(): ForgeConfigState {
    return this.state;
  }

  update(partial: Partial<ForgeConfigState>): void {
    this.state = { ...this.state, ...partial };
    this.listeners.emit(this.state);
  }

  dispose(): void {
    this.live = false;
    this.generation += 1;
    if (this.state.busy) this.update({ busy: false });
  }

  /** Whether a run that started in `generation` may still write the state. */
  current(generation: number): boolean {
    return this.live && generation === this.generation;
  }

  async load(): Promise<void> {
    if (this.state.busy) return;
    this.live = true;
    const generation = ++this.generation;
    this.update({ busy: true, note: '' });
    try {
      const tables = await loadForgeConfigTables(this.client);
      if (!this.current(generation)) return;
      const zones = await readForgeConfigZones(this.client, tables.revision);
      if (!this.current(generation)) return;
      if (zones.revision !== tables.revision || forgeConfigSchema(zones) !== forgeConfigSchema(tables))
        throw new Error(CONFIGURATION_CHANGED_WHILE_LOADING);
      this.update({ rows: tables.rows, zones, revision: tables.revision, status: 'ready', busy: false });
    } catch (error) {
      if (!this.current(generation)) return;
      this.update({ busy: false, status: this.state.zones ? 'ready' : 'error', note: messageOf(error) });
    }
  }

  edit(row: ForgeRow, text: string): void {
    const key = forgeCellKey(row);
    const value = this.state.rows.find((stored) => forgeCellKey(stored) === key)?.[4] ?? row[4];
    const drafts =
      !this.state.busy && text === String(value)
        ? without(this.state.drafts, key)
        : { ...this.state.drafts, [key]: text };
    this.update({ drafts });
  }

  editZone(zone: number, draft: ForgeZoneDraft): void {
    const rule = this.state.zones?.rules.find((stored) => stored.zone === zone);
    const own =
      rule !== undefined &&
      draft.off === undefined &&
      draft.theme === rule.theme &&
      draft.chance === String(rule.chance / 10);
    const zoneDrafts =
      !this.state.busy && own
        ? without(this.state.zoneDrafts, zone)
        : { ...this.state.zoneDrafts, [zone]: draft };
    this.update({ zoneDrafts });
  }

  undoZone(zone: number): void {
    if (!this.state.busy) this.update({ zoneDrafts: without(this.state.zoneDrafts, zone) });
  }

  undo(): void {
    if (!this.state.busy) this.update({ drafts: {}, zoneDrafts: {}, note: '' });
  }

  private canSave(): boolean {
    return this.live && !this.state.busy && this.state.status === 'ready';
  }

  /** The state after a saved reply: its revision and runtime record, here and in the zone rules. */
  private withHead(head: ForgeConfigHead): Partial<ForgeConfigState> {
    const { generationActive, runtimeEffectsAvailable, runtimeAvailability, revision } = head;
    const zones = this.state.zones && {
      ...this.state.zones,
      generationActive,
      runtimeEffectsAvailable,
      runtimeAvailability,
      revision,
    };
    return { revision, zones };
  }

  /** Saves every drafted row, or puts `reset` back to its default. */
  async saveRows(reset?: ForgeRow): Promise<void> {
    if (!this.canSave()) return;
    const { drafts } = this.state;
    const byKey = new Map(this.state.rows.map((row) => [forgeCellKey(row), row]));
    const pending: [ForgeRow, string, number | 'default'][] = [];
    if (reset) {
      pending.push([reset, drafts[forgeCellKey(reset)] ?? '', 'default']);
    } else {
      for (const [key, text] of Object.entries(drafts)) {
        const row = byKey.get(key);
        if (row === undefined) continue;
        const value = draftNumber(row, text);
        if (value === undefined) {
          this.update({ note: ROW_DRAFTS_INVALID });
          return;
        }
        pending.push([row, text, value]);
      }
      if (pending.length === 0) return;
    }
    const generation = this.generation;
    this.update({ busy: true, note: '' });
    try {
      for (const [row, text, value] of pending) {
        const saved = await saveForgeConfigRow(this.client, row, value, this.state.revision);
        if (!this.current(generation)) return;
        const key = forgeCellKey(row);
        this.update({
          ...this.withHead(saved.head),
          drafts: this.state.drafts[key] === text ? without(this.state.drafts, key) : this.state.drafts,
          rows: this.state.rows.map((stored) => (forgeCellKey(stored) === key ? saved.row : stored)),
        });
      }
      const n = pending.length;
      const saved = `Saved ${n} prototype value${n === 1 ? '' : 's'}.`;
      this.update({ busy: false, note: `${saved} ${forgeRuntimeDescription(this.state.zones)}` });
    } catch (error) {
      if (this.current(generation))
        this.update({ busy: false, note: `${messageOf(error)} Unsaved drafts are kept.` });
    }
  }

  async saveZone(zone: number): Promise<void> {
    const draft = this.state.zoneDrafts[zone];
    if (!this.canSave() || draft === undefined) return;
    const chance = draft.off ? undefined : zoneChance(draft.chance);
    if (!draft.off && chance === undefined) {
      this.update({ note: ZONE_CHANCE_INVALID });
      return;
    }
    const rule: Params = draft.off
      ? { zone, off: 1 }
      : { zone, theme: draft.theme, chance: chance as number, cap: 'ultra' };
    const generation = this.generation;
    this.update({ busy: true, note: '' });
    try {
      const zones = await saveForgeConfigZone(this.client, rule, this.state.revision);
      if (!this.current(generation)) return;
      const kept =
        this.state.zoneDrafts[zone] === draft ? without(this.state.zoneDrafts, zone) : this.state.zoneDrafts;
      this.update({
        zones,
        revision: zones.revision,
        zoneDrafts: kept,
        busy: false,
        note: `Saved zone ${zone} prototype configuration. ${forgeRuntimeDescription(zones)}`,
      });
    } catch (error) {
      if (this.current(generation))
        this.update({ busy: false, note: `${messageOf(error)} Your zone draft is kept.` });
    }
  }
}

/** Whether anything is unsaved: a row draft or a zone draft. */
export const hasForgeConfigDrafts = (state: ForgeConfigState): boolean =>
  Object.keys(state.drafts).length > 0 || Object.keys(state.zoneDrafts).length > 0;

/** One zone of the configuration's zone tab: its rule, its draft, or both. */
export interface ForgeConfigZoneEntry {
  readonly zone: number;
  readonly name: string;
  /** "zone <n>", and " · removal drafted" when the draft removes the rule. */
  readonly caption: string;
  readonly rule?: ForgeZoneRule;
  readonly draft?: ForgeZoneDraft;
}

/** The zones with a rule, then those with only a draft, each named by its rule, its zone, or its number. */
export function forgeConfigZoneEntries(
  state: ForgeConfigState,
  zones: readonly Pick<ZoneRow, 'vnum' | 'name'>[],
): ForgeConfigZoneEntry[] {
  const rules = state.zones?.rules ?? [];
  const drafted = Object.keys(state.zoneDrafts)
    .map(Number)
    .filter((zone) => !rules.some((rule) => rule.zone === zone))
    .sort((a, b) => a - b);
  return [...rules.map((rule) => rule.zone), ...drafted].map((zone) => {
    const rule = rules.find((stored) => stored.zone === zone);
    const draft = state.zoneDrafts[zone];
    const zoneName = zones
      .find((row) => row.vnum === zone)
      ?.name.replace(/~+$/, '')
      .trim();
    return {
      zone,
      name: rule?.name || zoneName || `Zone ${zone}`,
      caption: `zone ${zone}${draft?.off ? ' · removal drafted' : ''}`,
      ...(rule && { rule }),
      ...(draft && { draft }),
    };
  });
}
