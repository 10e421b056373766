// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { DgScriptCorpus, type GeneratedScript } from '../../testing/dgScriptCorpus';
import { checkDgScript } from './dgChecker';
import type { DgIssue } from './dgIssue';
import { LINE_BREAKS, readDgLine } from './dgLines';
import { dgQuickFix } from './dgQuickFix';
import { dgBuiltinCommands, hostCommandNames } from './dgWords';

const check = ({ source, catalog, host }: GeneratedScript) =>
  checkDgScript(source, hostCommandNames(catalog, host), host);

/** Where an issue points outside its script or a fix reaches outside it: none is expected. */
function strays(source: string, issues: readonly DgIssue[]): string[] {
  const lines = source.split(LINE_BREAKS);
  return issues.flatMap((issue) => {
    const text = lines[issue.line - 1];
    const fix = dgQuickFix(source, issue);
    const inside =
      text !== undefined &&
      issue.column >= 1 &&
      issue.column <= text.length + 2 &&
      (fix === undefined || (0 <= fix.from && fix.from <= fix.to && fix.to <= source.length));
    return inside ? [] : [`${issue.line}:${issue.column} ${issue.message} ${JSON.stringify(fix)}`];
  });
}

describe('a generated corpus', () => {
  const corpus = new DgScriptCorpus(2026).corpus(10_000);

  it('passes every sound script and reports every broken one, within its lines', () => {
    const misjudged: string[] = [];
    for (const script of corpus) {
      const issues = check(script);
      if ((script.fault === undefined) !== (issues.length === 0))
        misjudged.push(`${script.fault ?? 'sound'}: ${issues[0]?.message ?? 'no issue'}`);
      misjudged.push(...strays(script.source, issues));
    }
    expect(misjudged).toEqual([]);
  });

  it('holds every command of the tables, deep nesting, long lines, other scripts and every line break', () => {
    const words = new Set<string>();
    let deepest = 0;
    let longest = 0;
    for (const { source } of corpus)
      for (const text of source.split(LINE_BREAKS)) {
        const line = readDgLine(text);
        if (line === undefined) continue;
        words.add(line.word);
        deepest = Math.max(deepest, line.commandColumn - 1);
        longest = Math.max(longest, line.trimmed.length);
      }
    expect([...dgBuiltinCommands].filter((word) => !words.has(word))).toEqual([]);
    expect(deepest).toBeGreaterThanOrEqual(32);
    expect(longest).toBeGreaterThan(2_048);
    const all = corpus.map((script) => script.source).join('');
    for (const sample of [
      /[\u0400-\u04ff]/,
      /[\u3040-\u9fff]/,
      /[\u0600-\u06ff]/,
      /\p{Extended_Pictographic}/u,
      /\r\n/,
      /\r(?!\n)/,
    ])
      expect(all).toMatch(sample);
    const faults = new Set(corpus.map((script) => script.fault));
    expect(faults.size).toBeGreaterThanOrEqual(12);
  });

  // The run is bounded: a checker that looped on some edit would fail here by the test's time-out.
  it(
    'survives random edits: no throw, no hang, every issue inside the edited script',
    { timeout: 30_000 },
    () => {
      const editor = new DgScriptCorpus(99);
      const found: string[] = [];
      for (const script of corpus.slice(0, 300)) {
        let source = script.source;
        for (let edit = 0; edit < 20; edit++) {
          source = editor.edit(source);
          found.push(...strays(source, check({ ...script, source })));
        }
      }
      expect(found).toEqual([]);
    },
  );
});
