// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { freezingPatterns, fuzzMatching, worstMatches } from './matchingFuzz';
import { textMatches } from './profileRecords';

// How long the slowest of these matches takes is a figure bench/automation/triggers.ts prints; here the fuzz
// is held to what it must find, whatever the machine's speed.
describe('hunting for slow matches of a line against a trigger', () => {
  it('refuses the regexes that froze the client and times every kind on the lines hardest for it', async () => {
    const report = await fuzzMatching({ seed: 4096, budgetMs: 1_500, regexCount: 6 });
    // The regexes that froze the client are refused (and stars alone do not compile); as templates they are
    // matched like any text, and so are the random patterns.
    expect(report.refused).toEqual(['* hits * for * damage', '(.*){8}x', '(a|a)*b', '\\w*\\w*\\w*\\w*x']);
    expect([...freezingPatterns]).toEqual(expect.arrayContaining([...report.refused]));
    expect(report.matches).toBeGreaterThan(1_000);
    const worst = worstMatches(report);
    expect([...worst.keys()].sort()).toEqual([...textMatches].sort());
  }, 60_000);
});
