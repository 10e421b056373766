// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { clientVersion } from '../foundation/clientIdentity';
import { changelogEntries } from './changelog';

const thisClient = (
  '0.2.62 0.2.61 0.2.60 0.2.57 0.2.56 0.2.55 0.2.53 0.2.52 0.2.51 0.2.50 0.2.49 0.2.48 0.2.47 0.2.46 ' +
  '0.2.45 0.2.44 0.2.43 0.2.42 0.2.41 0.2.40 0.2.39 0.2.38 0.2.37 0.2.36 0.2.35 0.2.34 0.2.33 0.2.32 ' +
  '0.2.31 0.2.30 0.2.29 0.2.28 0.2.27 0.2.26 0.2.25 0.2.24 0.2.23 0.2.22 0.2.21 0.2.20 0.2.18 0.2.16 ' +
  '0.2.15 0.2.14 0.2.13 0.2.11 0.2.8 0.2.7 0.2.5 0.2.4 0.2.3 0.2.2 0.2.1 0.2.0 0.1.0'
).split(' ');
const olderClient = (
  '0.28.0 0.27.0 0.26.1 0.26.0 0.25.0 0.24.1 0.24.0 0.23.2 0.23.1 0.22.1 0.22.0 0.21.1 0.21.0 0.20.0 ' +
  '0.19.0 0.18.0 0.17.0 0.16.0 0.15.0 0.14.0 0.13.0 0.12.1 0.12.0 0.11.0 0.10.1 0.10.0 0.9.0 0.8.1 ' +
  '0.8.0 0.7.0 0.6.0 0.5.0 0.4.0 0.3.1 0.3.0 0.2.6 0.2.5 0.2.4 0.2.4 0.2.3 0.2.2 0.2.1 ' +
  '0.2.0 0.1.4 0.1.3 0.1.2 0.1.1 0.1.0'
).split(' ');

describe('the changelog table', () => {
  it('lists both series newest first, starting at the running version', () => {
    expect(changelogEntries.map((entry) => entry.version)).toEqual([...thisClient, ...olderClient]);
    expect(changelogEntries[0]?.version).toBe(clientVersion);
  });

  it('holds 232 changes, with 38, 25, 21, 15, 3 and 1 entries of one to six changes', () => {
    const bySize = [1, 2, 3, 4, 5, 6].map(
      (size) => changelogEntries.filter((entry) => entry.changes.length === size).length,
    );
    expect(bySize).toEqual([38, 25, 21, 15, 3, 1]);
    expect(changelogEntries.flatMap((entry) => entry.changes)).toHaveLength(232);
  });

  it.each([
    [0, '0.2.62', 1, /Mythic/],
    [1, '0.2.61', 1, /soundtrack/],
    [41, '0.2.16', 3, /development game/],
    [53, '0.2.0', 3, /Restart and update/],
    [54, '0.1.0', 3, /127\.0\.0\.1 port 4401/],
    [55, '0.28.0', 2, /command box/],
    [102, '0.1.0', 1, /first playable desktop client/],
  ])('entry %i is %s with %i changes about %s', (position, version, size, topic) => {
    const entry = changelogEntries[position];
    expect(entry?.version).toBe(version);
    expect(entry?.changes).toHaveLength(size);
    expect(entry?.changes.join(' ')).toMatch(topic);
  });

  it('gives every change as finished sentences of 19 to 480 characters, none repeated within its entry', () => {
    const faults = changelogEntries.flatMap((entry, position) => {
      const where = `entry ${position} (${entry.version})`;
      const repeated = entry.changes.filter((change, index) => entry.changes.indexOf(change) !== index);
      return [
        ...repeated.map((change) => `${where} repeats "${change}"`),
        ...entry.changes
          .filter((change) => change.length < 19 || change.length > 480)
          .map((change) => `${where} has ${change.length} characters in "${change}"`),
        ...entry.changes
          .filter((change) => !/^[A-Z“]/.test(change) || !/[.!?]”?$/.test(change) || change !== change.trim())
          .map((change) => `${where} has an unfinished sentence "${change}"`),
      ];
    });
    expect(faults).toEqual([]);
  });
});
