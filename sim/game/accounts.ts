import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { isClassName } from './classes';
import { MAX_LEVEL } from './classes';
import type { CharacterRecord } from './beings';
import { isJsonObject, parseJson, type JsonValue } from '../json';

/** The fixture file with the characters of the local game. */
export const defaultAccountsPath = fileURLToPath(new URL('../fixtures/accounts.json', import.meta.url));

const NAME = /^[A-Za-z]{2,20}$/;

function wholeNumbers(value: JsonValue | undefined): number[] | undefined {
  if (value === undefined) return [];
  if (!Array.isArray(value)) return undefined;
  const numbers: number[] = [];
  for (const entry of value) {
    if (typeof entry !== 'number' || !Number.isInteger(entry)) return undefined;
    numbers.push(entry);
  }
  return numbers;
}

function wholeAtLeast(value: JsonValue | undefined, minimum: number, fallback: number): number | undefined {
  if (value === undefined) return fallback;
  return typeof value === 'number' && Number.isInteger(value) && value >= minimum ? value : undefined;
}

/**
 * Checks a list of character records; the first fault is thrown as a sentence that names the
 * entry, since a broken fixture file must stop the game at start rather than half-load.
 */
export function parseAccounts(value: JsonValue | undefined): CharacterRecord[] {
  if (!Array.isArray(value)) throw new Error('The accounts file must hold a JSON array of characters.');
  const seen = new Set<string>();
  return value.map((entry, index) => {
    const where = `Character ${index + 1} of the accounts file`;
    if (!isJsonObject(entry)) throw new Error(`${where} is not an object.`);
    const { name, password, account, level, builder } = entry;
    if (typeof name !== 'string' || !NAME.test(name))
      throw new Error(`${where} needs a name of 2 to 20 letters.`);
    if (seen.has(name.toLowerCase())) throw new Error(`${where} repeats the name ${name}.`);
    seen.add(name.toLowerCase());
    if (typeof password !== 'string' || password.length === 0) throw new Error(`${where} needs a password.`);
    if (typeof account !== 'string' || account.trim() === '')
      throw new Error(`${where} needs an account name.`);
    const className = entry['class'];
    if (!isClassName(className)) throw new Error(`${where} has an unknown class.`);
    if (typeof level !== 'number' || !Number.isInteger(level) || level < 1 || level > MAX_LEVEL) {
      throw new Error(`${where} needs a level from 1 to ${MAX_LEVEL}.`);
    }
    if (builder !== undefined && typeof builder !== 'boolean')
      throw new Error(`${where} has a builder flag that is not true or false.`);
    const zones = entry['zones'] === undefined ? undefined : wholeNumbers(entry['zones']);
    if (zones === undefined && entry['zones'] !== undefined)
      throw new Error(`${where} has building zones that are not a list of zone numbers.`);
    const gold = wholeAtLeast(entry['gold'], 0, 0);
    const bank = wholeAtLeast(entry['bank'], 0, 0);
    const room = wholeAtLeast(entry['room'], 0, 3001);
    const equipment = wholeNumbers(entry['equipment']);
    const inventory = wholeNumbers(entry['inventory']);
    if (gold === undefined || bank === undefined || room === undefined || !equipment || !inventory) {
      throw new Error(`${where} has gold, bank, room, equipment or inventory of the wrong kind.`);
    }
    return {
      name,
      password,
      account,
      className,
      level,
      builder: builder ?? false,
      ...(zones && { zones }),
      gold,
      bank,
      room,
      equipment,
      inventory,
    };
  });
}

export function loadAccounts(path: string): CharacterRecord[] {
  let text: string;
  try {
    text = readFileSync(path, 'utf8');
  } catch (error) {
    throw new Error(`Could not read the accounts file ${path}: ${(error as Error).message}`);
  }
  const value = parseJson(text);
  if (value === undefined) throw new Error(`The accounts file ${path} is not valid JSON.`);
  return parseAccounts(value);
}
