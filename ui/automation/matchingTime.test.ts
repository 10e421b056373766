import { describe, expect, it } from 'vitest';
import { freezingPatterns, fuzzMatching, worstMatches } from './matchingFuzz';
import { textMatches } from './profileRecords';

/** The longest one trigger may take on one line of up to 4,096 characters. */
const boundMs = 10;

describe('matching a line against a trigger', () => {
  it('takes under 10 ms for every kind, on the lines hardest for each pattern the client accepts', async () => {
    const report = await fuzzMatching({ seed: 4096, budgetMs: 6_000, regexCount: 6 });
    // The regexes that froze the client are refused (and stars alone do not compile); as templates they are
    // matched like any text, and so are the random patterns.
    expect(report.refused).toEqual(['* hits * for * damage', '(.*){8}x', '(a|a)*b', '\\w*\\w*\\w*\\w*x']);
    expect([...freezingPatterns]).toEqual(expect.arrayContaining([...report.refused]));
    expect(report.matches).toBeGreaterThan(20_000);
    const worst = worstMatches(report);
    expect([...worst.keys()].sort()).toEqual([...textMatches].sort());
    for (const slow of worst.values()) {
      expect(
        slow.ms,
        `${slow.match} ${JSON.stringify(slow.pattern)} on ${JSON.stringify(slow.line.slice(0, 60))}…`,
      ).toBeLessThan(boundMs);
    }
  }, 60_000);
});
