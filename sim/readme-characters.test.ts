import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { defaultAccountsPath, loadAccounts } from './game/accounts';

/** The cells of each row of the character table (the one headed "| Name | Password |"), by name. */
function characterRows(readme: string): Map<string, string[]> {
  const lines = readme.split('\n');
  const header = lines.findIndex((line) => line.startsWith('| Name | Password |'));
  const rows = new Map<string, string[]>();
  if (header < 0) return rows;
  // The line after the header is the table's rule.
  for (const line of lines.slice(header + 2)) {
    if (!line.startsWith('|')) break;
    const [name = '', ...rest] = line
      .split('|')
      .slice(1, -1)
      .map((cell) => cell.trim());
    rows.set(name, rest);
  }
  return rows;
}

const accounts = loadAccounts(defaultAccountsPath);

describe.each([['README.md'], ['sim/README.md']])('the characters table of %s', (file) => {
  const rows = characterRows(readFileSync(fileURLToPath(new URL(`../${file}`, import.meta.url)), 'utf8'));

  it('names every character of the local game, and only those, in the order of the accounts file', () => {
    expect([...rows.keys()]).toEqual(accounts.map((character) => character.name));
  });

  it.each(accounts.map((character) => [character.name, character] as const))(
    'gives the password, class and level of %s',
    (name, character) => {
      const [password, ...details] = rows.get(name) ?? [];
      expect(password).toBe(character.password);
      expect(details.join(' ')).toMatch(new RegExp(`^${character.className} ${character.level}\\b`));
    },
  );
});
