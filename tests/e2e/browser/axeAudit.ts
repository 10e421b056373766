// axe-core's audit of one page in every theme whose colours differ: in full in the first theme, the colour
// rules again in each other one. Serious and critical findings are returned for the test to fail on; moderate
// ones are printed.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import type { Page } from 'playwright-core';

/**
 * axe-core's minified build, read as text for the pages: loading the package here would run all of it in
 * this process only to hand its text on, and the page parses the minified text in half the time.
 */
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

/**
 * The themes whose colours differ. "Match the system" draws the light or the dark colours, so it is covered
 * by those two.
 */
export const themes = ['dark', 'light', 'forgebound', 'gilded-parchment'] as const;
export type Theme = (typeof themes)[number];
const [firstTheme] = themes;

/** What axe-core reports of one rule. */
interface Violation {
  id: string;
  impact: 'minor' | 'moderate' | 'serious' | 'critical' | null;
  help: string;
  nodes: { target: unknown[]; failureSummary?: string }[];
}

/** Runs axe-core on the whole page: every rule (the experimental ones too), or only the colour rules. */
async function audit(target: Page, colourOnly: boolean): Promise<Violation[]> {
  if (!(await target.evaluate(() => 'axe' in window))) await target.evaluate(axeSource);
  return target.evaluate(async (onlyColours) => {
    const axe = (window as unknown as { axe: typeof import('axe-core') }).axe;
    const experimental = axe.getRules(['experimental']).map((rule) => [rule.ruleId, { enabled: true }]);
    const result = await axe.run(document, {
      resultTypes: ['violations'],
      ...(onlyColours
        ? { runOnly: { type: 'rule', values: ['color-contrast', 'color-contrast-enhanced'] } }
        : { rules: Object.fromEntries(experimental) }),
    });
    // Only the level-AA contrast rule counts; the enhanced one is too strict for a finding of its own.
    return result.violations
      .filter((violation) => violation.id !== 'color-contrast-enhanced')
      .map(({ id, impact, help, nodes }) => ({
        id,
        impact: impact ?? null,
        help,
        nodes: nodes.map(({ target, failureSummary }) => ({ target, failureSummary })),
      }));
  }, colourOnly);
}

/** One line per offending element: rule, impact, where, and axe-core's summary of what is wrong. */
function describeViolations(where: string, violations: Violation[]): string[] {
  return violations.flatMap(({ id, impact, help, nodes }) =>
    nodes.map(
      (node) =>
        `${where} · ${id} (${impact}) · ${JSON.stringify(node.target)} · ${help}: ` +
        (node.failureSummary ?? '').replace(/\s+/g, ' '),
    ),
  );
}

export const fileName = (name: string) => `${name.replace(/[^\w]+/g, '-')}.png`;

/**
 * Audits a page in every theme, chosen by `useTheme`, photographed in each into `photographs` when given;
 * returns the serious and critical findings, printing the moderate ones.
 */
export async function auditInThemes(
  name: string,
  scanned: Page,
  useTheme: (theme: Theme) => Promise<void>,
  photographs?: string,
): Promise<string[]> {
  const failures: string[] = [];
  for (const theme of themes) {
    await useTheme(theme);
    if (photographs !== undefined)
      await scanned.screenshot({ path: join(photographs, fileName(`${name} ${theme}`)) });
    const violations = await audit(scanned, theme !== firstTheme);
    const where = `${name} · ${theme}`;
    failures.push(
      ...describeViolations(
        where,
        violations.filter(({ impact }) => impact === 'serious' || impact === 'critical'),
      ),
    );
    for (const line of describeViolations(
      where,
      violations.filter(({ impact }) => impact === 'moderate'),
    ))
      console.log(`moderate: ${line}`);
  }
  await useTheme(firstTheme);
  return failures;
}
