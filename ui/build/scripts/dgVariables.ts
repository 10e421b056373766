/**
 * The game's variable fields as a builder meets them: the label a list shows, the text a click inserts with a
 * sample argument already filled in and selected, and the categories the variable browser groups them by.
 */
import { hostBits, type DgHost } from './dgWords';

/** A variable field of the game's script field catalog, such as "actor.aff_flagged(<flag>)". */
export interface ScriptFieldInfo {
  readonly name: string;
  /** Bit set of the hosts whose scripts may read it: mobile 1, object 2, room 4. */
  readonly hosts: number;
  readonly description: string;
}

/** The catalog's fields a script on `host` may read. */
export const fieldsForHost = (fields: readonly ScriptFieldInfo[], host: DgHost): ScriptFieldInfo[] =>
  fields.filter((field) => (field.hosts & hostBits[host]) !== 0);

/** What a list shows and a click inserts; `from` and `to` are offsets into `text` selected after inserting. */
export interface DgVariableSnippet {
  readonly label: string;
  readonly text: string;
  readonly from: number;
  readonly to: number;
}

/** Arguments that show what a flag test expects; a builder overtypes the selected sample. */
const sampleArguments: ReadonlyMap<string, string> = new Map([
  ['aff_flagged', 'SANCT'],
  ['act_flagged', 'SENTINEL'],
  ['plr_flagged', 'AFK'],
  ['extra_flagged', 'GLOW'],
  ['wear_flagged', 'TAKE'],
  ['flagged', 'DARK'],
  ['varexists', 'variable'],
]);

const METHOD_CALL = /\.([A-Za-z_][A-Za-z0-9_]*)\(([^()]*)\)/;

function placeholdersFilled(name: string): string {
  return name
    .replaceAll('<any>', 'actor')
    .replaceAll('<room>', 'room_vnum')
    .replace(/<([^<>]*)>/g, '$1')
    .replaceAll('vnum or word', 'vnum');
}

/** The snippet of a field name as the game lists it. */
export function dgVariableSnippet(name: string): DgVariableSnippet {
  const label = `%${name
    .replaceAll('vnum or word', 'vnum|word')
    .replace(/[<>]/g, '')
    .replaceAll('()', '(name)')
    .replace(/\.$/, '.N')}%`;
  const filled = placeholdersFilled(name).replace(
    METHOD_CALL,
    (_call, method: string, args: string) =>
      `.${method}(${sampleArguments.get(method) ?? (args === '' ? 'name' : args)})`,
  );
  const text = `%${filled.replaceAll('()', '(name)').replace(/\.$/, '.6')}%`;
  const open = text.indexOf('(');
  const close = open < 0 ? -1 : text.indexOf(')', open);
  if (open >= 0 && close >= 0) return { label, text, from: open + 1, to: close };
  const room = text.indexOf('room_vnum');
  const at = room >= 0 ? room : text.length - 1;
  return { label, text, from: at, to: at };
}

/** The variable browser's categories, "All" first. */
export const variableCategories = [
  'All',
  'Actor / Player',
  'Self',
  'Forged & Mythic Gear',
  'Class & Flags',
  'Room & Exits',
  'World & Search',
] as const;
export type VariableCategory = (typeof variableCategories)[number];

const categoryTests: Readonly<Record<VariableCategory, (name: string) => boolean>> = {
  All: () => true,
  'Actor / Player': (name) => name.startsWith('actor.'),
  Self: (name) => name.startsWith('self.'),
  'Forged & Mythic Gear': (name) =>
    /\.(?:is_forged|forge_[A-Za-z0-9_]+|is_mythic)(?![A-Za-z0-9_])/.test(name),
  'Class & Flags': (name) =>
    /\.(?:form|harmony|is_playing|skill|affect|[A-Za-z0-9_]*_flagged)(?![A-Za-z0-9_])/.test(name),
  'Room & Exits': (name) => name.startsWith('room.'),
  'World & Search': (name) => /^(?:random|findmob|findobj|findchar|time|weather|people)(?:\.|$)/.test(name),
};

/** Whether a field belongs to a category of the browser. */
export const inVariableCategory = (field: ScriptFieldInfo, category: VariableCategory): boolean =>
  categoryTests[category](field.name);
