// The order the test files start in. Vitest starts the longest files first when an earlier run left their
// durations in its cache; a clean clone has none, and then the files start in the order the folder lists
// them, which can leave a file of several minutes to start last and run alone at the end of the run.
import { relative } from 'node:path';
import { BaseSequencer, type TestSpecification } from 'vitest/node';

/**
 * The files known to take longest, each named by a part of its path, longest first. Without durations
 * from an earlier run these start before every other file of their project; with them, their cached
 * durations decide, as Vitest's own order does.
 */
const longest = [
  'tests/e2e/browser/accessibility.test.ts',
  'tests/e2e/browser/workbench/',
  'tests/e2e/browser/themes.test.ts',
  'tests/e2e/browser/page.test.ts',
  'tests/e2e/browser/guide.test.ts',
  'tests/e2e/browser/staffTools.test.ts',
  'tests/e2e/browser/mobForm.test.ts',
  'tests/e2e/browser/mythicProfile.test.ts',
  'tests/e2e/browser/build.test.ts',
];

export class LongestFirst extends BaseSequencer {
  override async sort(files: TestSpecification[]): Promise<TestSpecification[]> {
    const sorted = await super.sort(files);
    const cache = this.ctx.cache;
    const root = this.ctx.config.root;
    const known = (file: TestSpecification) =>
      cache.getFileTestResults(`${file.project.name}:${relative(root, file.moduleId)}`) !== undefined;
    if (sorted.every(known)) return sorted;
    // The projects stay in the order Vitest gave them (groups, then names); within each the files
    // named above go first, in their order, and the rest keep theirs.
    const projectStart = new Map<string, number>();
    sorted.forEach((file, index) => {
      if (!projectStart.has(file.project.name)) projectStart.set(file.project.name, index);
    });
    const rank = (file: TestSpecification) => {
      const found = longest.findIndex((part) => file.moduleId.includes(part));
      return found < 0 ? longest.length : found;
    };
    const keyed = sorted.map((file, index) => ({
      file,
      key: [projectStart.get(file.project.name) ?? 0, rank(file), index],
    }));
    keyed.sort((a, b) => a.key[0] - b.key[0] || a.key[1] - b.key[1] || a.key[2] - b.key[2]);
    return keyed.map(({ file }) => file);
  }
}
