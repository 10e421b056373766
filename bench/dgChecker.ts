/**
 * The game-script checker's throughput on the generated corpus of 10,000 scripts (sound and broken, about a
 * third broken, ten over the size limit; the same seed as the corpus test), checked as the code editor's
 * linter checks them: each with its host and the game's command list for that host. Also one check of a
 * 2,000-line script cut from generated ones, the figure that bounds the linter's cost on a large script (the editor's own
 * drawing of the marks is left out). Medians of five rounds after one warm-up round; generating the corpus
 * and building the command lists are left out.
 *
 *   npm run bench:dg
 *
 * Prints "name: value unit" lines. Target: at least 5,000 scripts per second.
 */
import { checkDgScript } from '../ui/build/scripts/dgChecker';
import { hostCommandNames } from '../ui/build/scripts/dgWords';
import { DgScriptCorpus } from '../ui/testing/dgScriptCorpus';
import { median } from './median';

const ROUNDS = 5;
const generator = new DgScriptCorpus(2026);
const corpus = generator.corpus(10_000).map((script) => ({
  ...script,
  commands: hostCommandNames(script.catalog, script.host),
}));
const bytes = corpus.reduce((sum, script) => sum + script.source.length, 0);

let issues = 0;
const checkCorpus = () => {
  issues = 0;
  for (const script of corpus) issues += checkDgScript(script.source, script.commands, script.host).length;
};

const rounds = (run: () => void) => {
  run();
  return Array.from({ length: ROUNDS }, () => {
    const start = performance.now();
    run();
    return performance.now() - start;
  });
};

const corpusMs = median(rounds(checkCorpus));

const large: string[] = [];
while (large.length < 2_000) large.push(...generator.script(false).source.split(/\r\n|\n|\r/));
const largeSource = large.slice(0, 2_000).join('\n');
const largeCommands = hostCommandNames([], 'mob');
const largeMs = median(rounds(() => checkDgScript(largeSource, largeCommands, 'mob')));

console.log(
  `dg checker corpus: ${corpus.length} scripts, ${(bytes / 2 ** 20).toFixed(1)} MiB, ${issues} issues`,
);
console.log(`dg checker throughput: ${Math.round((corpus.length / corpusMs) * 1000)} scripts/s`);
console.log(`dg checker 2,000-line script: ${largeMs.toFixed(2)} ms`);
