/**
 * Shared presets and the shared default list: what the save panel allows and says, and the requests that
 * change them for every builder. Each change carries the revision of the settings it was made from, so the
 * game can refuse one made from stale settings.
 */
import type { BuilderClient } from '../../session/builder/builderClient';
import { bossBuilder } from '../../session/builder/lootRequests';
import type { JsonValue } from '../../session/gmcpMessage';
import type { ProcedureEntry } from '../loot/procedures';
import { bossBuilderDataOf, type BossBuilderData, type BossPreset } from './bossBuilderData';

export const PRESET_NAME_LIMIT = 60;
export const SAVE_PANEL_TITLE = 'Save layout · shared with all builders';
export const SHARED_CHANGE_NOTE =
  'This changes the shared preset available to every builder. Your mob draft is saved separately.';
export const PRESET_SAVED = 'Preset saved for all builders.';
export const PRESET_DELETED = 'Preset deleted.';

/** The name field's start: the selected preset's name, else the archetype loaded last. */
export const presetNameSuggestion = (
  selected: string | undefined,
  lastArchetype: string | undefined,
): string => selected ?? lastArchetype ?? '';

export const presetSaveNote = (checkedCount: number): string =>
  `${checkedCount} checked procedures, including duplicate phases, will be saved in their current order.`;

/** Whether "Save Preset" may run: a name of at most 60 characters and rows that pass the check. */
export const canSavePreset = (name: string, checkMessage: string): boolean =>
  name.trim() !== '' && name.trim().length <= PRESET_NAME_LIMIT && checkMessage === '';

/** The preset a name refers to, whatever its letter case. */
export const presetNamed = (presets: readonly BossPreset[], name: string): BossPreset | undefined => {
  const wanted = name.trim().toLowerCase();
  return presets.find((preset) => preset.name.trim().toLowerCase() === wanted);
};

/** What a save asks first when the name is taken; nothing for a new name. */
export const replacePresetQuestion = (presets: readonly BossPreset[], name: string) => {
  const existing = presetNamed(presets, name);
  return (
    existing && {
      title: `Replace preset “${existing.name}”?`,
      confirm: 'Replace preset',
      text: SHARED_CHANGE_NOTE,
    }
  );
};

export const deletePresetQuestion = (name: string) => ({
  title: `Delete preset “${name}”?`,
  confirm: 'Delete preset',
  text: SHARED_CHANGE_NOTE,
});

const entriesJson = (entries: readonly ProcedureEntry[]): JsonValue => entries.map((entry) => [...entry]);

const ask = async (client: BuilderClient, verb: string, params: Record<string, JsonValue> = {}) =>
  bossBuilderDataOf(await bossBuilder(client, verb, params));

/** The shared settings as the game holds them now. */
export const loadBossBuilderData = (client: BuilderClient): Promise<BossBuilderData> => ask(client, 'Get');

export const saveDefaultProcs = (client: BuilderClient, data: BossBuilderData, names: readonly string[]) =>
  ask(client, 'SetDefaults', { defaultProcs: [...names], revision: data.revision });

export const savePreset = (
  client: BuilderClient,
  data: BossBuilderData,
  name: string,
  entries: readonly ProcedureEntry[],
) => ask(client, 'SavePreset', { name: name.trim(), entries: entriesJson(entries), revision: data.revision });

export const deletePreset = (client: BuilderClient, data: BossBuilderData, name: string) =>
  ask(client, 'DeletePreset', { name, revision: data.revision });
