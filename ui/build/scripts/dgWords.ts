/** The words of DG scripts the checker knows without asking the game, and which hosts may use them. */
import { directionNames } from '../../session/directions';

/** The kind of prototype a script runs on. */
export type DgHost = 'mob' | 'obj' | 'room';

/** The words that open and close a block. */
export const dgBlockOpeners: ReadonlySet<string> = new Set(['if', 'while', 'switch']);
export const dgBlockClosers: ReadonlySet<string> = new Set(['end', 'done']);

/** Words that steer a script's flow. */
export const dgControlWords: ReadonlySet<string> = new Set([
  'if',
  'elseif',
  'else',
  'end',
  'while',
  'done',
  'switch',
  'case',
  'default',
  'break',
  'return',
  'halt',
  'wait',
]);

/** Words that define or move variables. */
export const dgDefinitionWords: ReadonlySet<string> = new Set([
  'set',
  'eval',
  'unset',
  'persist',
  'punset',
  'global',
  'context',
  'remote',
  'rdelete',
  'makeuid',
  'extract',
  'attach',
  'detach',
]);

/** Flow and variable words: always known, whatever command list the game sends. */
export const dgCoreWords: ReadonlySet<string> = new Set(['nop', ...dgControlWords, ...dgDefinitionWords]);

export const dgDirections: ReadonlySet<string> = new Set(directionNames);

/** What a mobile does as a player would type it. */
export const dgMobileActions: readonly string[] = [
  'say',
  'emote',
  'look',
  'open',
  'close',
  'lock',
  'unlock',
  'get',
  'drop',
  'give',
];

/** Effects, memory and control commands beyond messages, in the order the editors offer them. */
export const dgActionWords: readonly string[] = [
  'echoaround',
  'asound',
  'zoneecho',
  'otimer',
  'otransform',
  'osetval',
  'damage',
  'castlevel',
  'dg_cast',
  'mcommand',
  'load',
  'purge',
  'door',
  'teleport',
  'mremember',
  'mforget',
  'mkill',
  'mhunt',
  'mgoto',
  'mtransform',
  'mat',
  'at',
  'mjunk',
  'publish',
];

const mobileOnly = [
  ...dgMobileActions,
  ...dgDirections,
  'mecho',
  'msend',
  'mremember',
  'mforget',
  'mkill',
  'mhunt',
  'mgoto',
  'mtransform',
  'mat',
  'at',
  'mjunk',
];
const objectOnly = ['oecho', 'osend', 'otimer', 'otransform', 'osetval'];
const roomOnly = ['wecho', 'wsend'];

/** The commands known when the game sent no command list of its own. */
export const dgBuiltinCommands: ReadonlySet<string> = new Set([
  ...dgCoreWords,
  'echo',
  'mecho',
  'oecho',
  'wecho',
  'send',
  'msend',
  'osend',
  'wsend',
  ...dgMobileActions,
  ...directionNames,
  ...dgActionWords,
  'force',
  'log',
  'mlog',
  'olog',
  'wlog',
]);

/** The one host each host-only command runs on. */
export const dgCommandHosts: ReadonlyMap<string, DgHost> = new Map([
  ...mobileOnly.map((word) => [word, 'mob'] as const),
  ...objectOnly.map((word) => [word, 'obj'] as const),
  ...roomOnly.map((word) => [word, 'room'] as const),
]);

/** A command of the game's script command catalog. */
export interface ScriptCommandInfo {
  readonly name: string;
  /** Bit set of the hosts that may use it: mobile 1, object 2, room 4. */
  readonly hosts: number;
  readonly trusted: boolean;
  readonly description: string;
}

/** The bit of each host in the catalogs' host sets. */
export const hostBits: Readonly<Record<DgHost, number>> = { mob: 1, obj: 2, room: 4 };

/**
 * The game's command names a script on `host` may use, lower-cased. The checker takes only this list, so the
 * code editor's linter and saving judge one script alike; an empty catalog gives an empty list, which makes
 * the checker fall back on the commands it knows itself.
 */
export type HostCommandNames = ReadonlySet<string> & { readonly hostFiltered: true };

export function hostCommandNames(catalog: readonly ScriptCommandInfo[], host?: DgHost): HostCommandNames {
  const names = new Set<string>();
  for (const command of catalog)
    if (host === undefined || (command.hosts & hostBits[host]) !== 0) names.add(command.name.toLowerCase());
  return names as ReadonlySet<string> as HostCommandNames;
}
