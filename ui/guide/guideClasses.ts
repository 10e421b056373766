/**
 * The ten character classes the guide has a page for, and the class guides the game publishes among its
 * library files: their shape, their check, and how the last good copy is kept in the browser database.
 */
import { isJsonRecord, isWhole } from '../common/jsonShape';
import { readCodexRecord, writeCodexRecord } from '../foundation/codexDatabase';
import { classKey } from '../session/party';

/** [name, one-line description], in the order the guide lists them. */
export const guideClasses: readonly (readonly [name: string, description: string])[] = [
  ['Mage', 'Offensive and utility magic; a fragile caster.'],
  ['Cleric', 'Healing, protection and holy magic.'],
  ['Thief', 'Stealth, backstab, bleeds and control.'],
  ['Warrior', 'Weapon combat, offensive and defensive stances.'],
  ['Paladin', 'A good-aligned warrior with healing and protection.'],
  ['Antipaladin', 'An evil-aligned warrior with offensive magic.'],
  ['Ninja', 'Katana techniques powered by Shadow Points.'],
  ['Monk', 'Martial arts and ki in three disciplines: Mountain tanks, Flow heals, Tempest deals damage.'],
  [
    'Druid',
    'A remort shapeshifter: a Bear that tanks, a Cat that fights up close, a Storm caster, and a spirit companion.',
  ],
  ['Bard', 'A remort class that plays songs on an instrument to aid the group.'],
];

export interface ClassAbility {
  readonly name: string;
  readonly level: number;
  readonly description: string;
}

export interface ClassGuideSection {
  readonly title: string;
  readonly abilities: readonly ClassAbility[];
}

export interface ClassGuide {
  readonly name: string;
  readonly tagline: string;
  /** Names of related game help topics; may be empty. */
  readonly seeAlso: string;
  readonly intro: readonly string[];
  readonly sections: readonly ClassGuideSection[];
  /** Entry n is the total experience for level n; entry 0 is not shown. */
  readonly xp: readonly number[];
}

export interface ClassGuideFile {
  readonly classes: readonly ClassGuide[];
}

export const CLASS_GUIDES_MISSING = 'The game has not provided class guides yet.';
export const INVALID_LIBRARY_METADATA = 'Invalid library metadata.';

/** Where the last good class-guide file is kept, with the library build it came from. */
const CACHE_KEY = 'class-guides';

const isText = (value: unknown): value is string => typeof value === 'string';
const isTextList = (value: unknown): boolean => Array.isArray(value) && value.every(isText);

function isAbility(value: unknown): value is ClassAbility {
  return isJsonRecord(value) && isText(value.name) && isWhole(value.level) && isText(value.description);
}

function isSection(value: unknown): value is ClassGuideSection {
  return (
    isJsonRecord(value) &&
    isText(value.title) &&
    Array.isArray(value.abilities) &&
    value.abilities.every(isAbility)
  );
}

function isClassGuide(value: unknown): value is ClassGuide {
  return (
    isJsonRecord(value) &&
    isText(value.name) &&
    isText(value.tagline) &&
    isText(value.seeAlso) &&
    isTextList(value.intro) &&
    Array.isArray(value.sections) &&
    value.sections.every(isSection) &&
    Array.isArray(value.xp) &&
    value.xp.every((entry) => typeof entry === 'number' && Number.isFinite(entry))
  );
}

/** The class-guide file when every class has every field with its type; a single flaw refuses it whole. */
export function readClassGuideFile(value: unknown): ClassGuideFile | null {
  if (!isJsonRecord(value) || !Array.isArray(value.classes) || value.classes.length === 0) return null;
  return value.classes.every(isClassGuide) ? (value as unknown as ClassGuideFile) : null;
}

/** Reads one library file's text: "meta.json" or "class-guides.json". */
export type LibraryFileFetch = (file: string) => Promise<string>;

function parsed(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

async function cachedGuides(): Promise<{ built: number; data: ClassGuideFile } | undefined> {
  const entry = await readCodexRecord(CACHE_KEY).catch(() => undefined);
  if (!isJsonRecord(entry) || typeof entry.built !== 'number') return undefined;
  const data = readClassGuideFile(entry.data);
  return data ? { built: entry.built, data } : undefined;
}

async function libraryBuild(fetch: LibraryFileFetch): Promise<number> {
  const meta = parsed(await fetch('meta.json').catch(() => ''));
  const built = isJsonRecord(meta) ? meta.built : undefined;
  if (typeof built !== 'number' || !Number.isFinite(built)) throw new Error(INVALID_LIBRARY_METADATA);
  return built;
}

/**
 * The class guides of the current library build: the cached copy when it is of that build, else a fresh
 * download that replaces it. When the build cannot be learnt, the cached copy of any build serves.
 */
export async function loadClassGuides(fetch: LibraryFileFetch): Promise<ClassGuideFile> {
  const cached = await cachedGuides();
  let built: number;
  try {
    built = await libraryBuild(fetch);
  } catch (error) {
    if (cached) return cached.data;
    throw error;
  }
  if (cached?.built === built) return cached.data;
  const text = await fetch('class-guides.json').catch(() => '');
  const data = readClassGuideFile(parsed(text));
  if (!data) throw new Error(CLASS_GUIDES_MISSING);
  await writeCodexRecord(CACHE_KEY, { built, data });
  return data;
}

/** The class guide of the class with this key, matched by `classKey`. */
export function classGuideOf(file: ClassGuideFile | null, key: string): ClassGuide | undefined {
  return file?.classes.find((guide) => classKey(guide.name) === key);
}
