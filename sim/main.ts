/**
 * The local game: `npm run sim` (or `npx tsx sim/main.ts --help`).
 */
import { parseArgs } from 'node:util';
import { withSyntheticWorld } from './export/synthetic';
import { defaultAccountsPath, loadAccounts } from './game/accounts';
import { varnholtWorld } from './game/world-data';
import {
  DEFAULT_ENGINE_PORT,
  DEFAULT_ROUND_MS,
  DEFAULT_TELNET_PORT,
  featuresForForge,
  forgeModes,
  startSim,
  type ForgeMode,
  type SimOptions,
} from './sim';

const DEFAULT_CONTROL_PORT = 4402;

const usage = `Usage: npm run sim -- [options]

  --telnet-port <n>      telnet game port (default ${DEFAULT_TELNET_PORT}; 0 picks a free one)
  --engine-port <n>      engine interface port (default ${DEFAULT_ENGINE_PORT}; 0 picks a free one)
  --control-port <n>     test control endpoint port (default ${DEFAULT_CONTROL_PORT}; 0 picks a free one)
  --no-control           no control endpoint
  --round-ms <n>         milliseconds per combat round (default ${DEFAULT_ROUND_MS}; 0 = rounds only on request)
  --seed <n>             seed of the game's dice (default 1)
  --accounts <file>      character fixture file (default sim/fixtures/accounts.json)
  --synthetic <z>x<r>    play and serve the game's world with a synthetic one of z zones and r rooms
                         beside it (e.g. 200x20000, or 1x20000 for one huge zone)
  --unmarked-prompts     end telnet prompts without IAC GA or EOR, as games that mark none do
  --local-media          name the simulator's own audio folder in music and sound cues, instead of the
                         game web site's (for a client built to play it, such as the one scripts/run builds)
  --forge <mode>         the engine interface's Forge: read-only (default), edit (live tables) or
                         configuration (a revisioned prototype configuration); telnet always edits
  --help                 this text
`;

function port(text: string | undefined, name: string, fallback: number): number {
  if (text === undefined) return fallback;
  if (!/^\d{1,5}$/.test(text) || Number(text) > 65535)
    throw new Error(`--${name} needs a port number from 0 to 65535.`);
  return Number(text);
}

function wholeNumber(text: string | undefined, name: string, fallback: number): number {
  if (text === undefined) return fallback;
  if (!/^\d{1,9}$/.test(text)) throw new Error(`--${name} needs a whole number.`);
  return Number(text);
}

async function main(): Promise<void> {
  const { values } = parseArgs({
    options: {
      'telnet-port': { type: 'string' },
      'engine-port': { type: 'string' },
      'control-port': { type: 'string' },
      'no-control': { type: 'boolean', default: false },
      'round-ms': { type: 'string' },
      seed: { type: 'string' },
      accounts: { type: 'string' },
      synthetic: { type: 'string' },
      'unmarked-prompts': { type: 'boolean', default: false },
      'local-media': { type: 'boolean', default: false },
      forge: { type: 'string', default: 'read-only' },
      help: { type: 'boolean', default: false },
    },
  });
  if (values.help) {
    process.stdout.write(usage);
    return;
  }
  const forge = values.forge;
  if (!forgeModes.includes(forge as ForgeMode))
    throw new Error(`--forge needs one of ${forgeModes.join(', ')}.`);
  const accountsPath = values.accounts ?? defaultAccountsPath;
  const accounts = loadAccounts(accountsPath);
  const options: SimOptions = {
    telnetPort: port(values['telnet-port'], 'telnet-port', DEFAULT_TELNET_PORT),
    enginePort: port(values['engine-port'], 'engine-port', DEFAULT_ENGINE_PORT),
    roundMs: wholeNumber(values['round-ms'], 'round-ms', DEFAULT_ROUND_MS),
    seed: wholeNumber(values.seed, 'seed', 1),
    accounts,
    unmarkedPrompts: values['unmarked-prompts'],
    localMedia: values['local-media'],
    features: featuresForForge(forge as ForgeMode),
  };
  if (!values['no-control'])
    options.controlPort = port(values['control-port'], 'control-port', DEFAULT_CONTROL_PORT);
  if (values.synthetic !== undefined) {
    const size = /^(\d+)x(\d+)$/.exec(values.synthetic);
    if (!size) throw new Error('--synthetic needs <zones>x<rooms>, for example 200x20000.');
    options.world = withSyntheticWorld(varnholtWorld, { zones: Number(size[1]), rooms: Number(size[2]) });
  }
  const sim = await startSim(options);
  const lines = [
    'Varnholt local game simulator',
    `  telnet   127.0.0.1:${sim.telnetPort}    (plain telnet works: telnet 127.0.0.1 ${sim.telnetPort})`,
    `  engine   ${sim.engineUrl}`,
    sim.controlPort === null ? '  control  off' : `  control  http://127.0.0.1:${sim.controlPort}/`,
    values.synthetic
      ? `  world    the game's own with a synthetic world ${values.synthetic} beside it`
      : "  world    the game's own",
    `  media    ${sim.game.mediaBase}`,
    '',
    'Log in with one of these characters (name, then password):',
    ...accounts.map(
      (a) =>
        `  ${a.name.padEnd(10)} ${a.password.padEnd(12)} ${a.className} ${a.level}${a.builder ? ', builder' : ''}`,
    ),
    '',
    `ready ${JSON.stringify({ telnetPort: sim.telnetPort, enginePort: sim.enginePort, controlPort: sim.controlPort })}`,
  ];
  process.stdout.write(`${lines.join('\n')}\n`);
  const shutdown = () => {
    void sim.stop().then(() => process.exit(0));
  };
  process.once('SIGINT', shutdown);
  process.once('SIGTERM', shutdown);
}

main().catch((error: unknown) => {
  process.stderr.write(
    `The simulator could not start: ${error instanceof Error ? error.message : String(error)}\n`,
  );
  process.exit(1);
});
