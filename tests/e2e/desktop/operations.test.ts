// The deployment console in the desktop app: the demo client (its test build, build/varnholt-new-client-demo-test)
// logs the implementor Vorhal in on the simulator's engine interface, the Tools menu's "Server deployment"
// opens the "operations" pop-out, and the console, under the page's content security policy, reaches the
// simulator's deployment service beside the engine: it lists the realms, checks updates and streams the
// job's log. The screenshot is kept in test-artifacts/desktop-operations/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { DesktopClient } from './driver';
import { startGameOnLoopback } from './loopbackGame';
import { click, fill, pressEnter, texts } from './pageScripts';

const repositoryRoot = fileURLToPath(new URL('../../../', import.meta.url));
const artifacts = join(repositoryRoot, 'test-artifacts', 'desktop-operations');
const demoExecutable = join(repositoryRoot, 'build', 'varnholt-new-client-demo-test');
const commandLine = 'section.pane .cmd';
const consoleLabel = 'pop-operations';
const consoleLog = `document.querySelector('[aria-label="Deployment console output"]')?.textContent ?? ''`;

let sim: Sim;
let client: DesktopClient;

beforeAll(async () => {
  mkdirSync(artifacts, { recursive: true });
  sim = await startGameOnLoopback({ engine: true });
  client = await DesktopClient.launch({ executable: demoExecutable });
  await client.pageReady('main');
  await client.resize('main', 1440, 900);
});

afterAll(async () => {
  await client?.stop();
  await sim?.stop();
});

describe('the deployment console in the desktop app', () => {
  it('logs the implementor in on the engine interface', async () => {
    await client.until('the chooser', () => client.eval('main', click('Add or connect character')));
    await client.until('a new character', () =>
      client.eval('main', click('New character', `document.querySelector('[role="dialog"]')`)),
    );
    await client.until('the name question', () =>
      client.eval<boolean>(
        'main',
        `return (document.querySelector('section.pane .term')?.textContent ?? '').includes('By what name do you wish to be known?');`,
      ),
    );
    await client.eval('main', fill(commandLine, 'Vorhal'));
    await client.eval('main', pressEnter(commandLine));
    await client.until('the password field', () =>
      client.eval<boolean>(
        'main',
        `return document.querySelector('section.pane input[type="password"].cmd') !== null;`,
      ),
    );
    await client.eval('main', fill(commandLine, 'worldforge'));
    await client.eval('main', pressEnter(commandLine));
    await client.until('the character in the game', async () =>
      (await client.eval<string[]>('main', texts('section.pane .pane-class'))).includes('Magic User 40'),
    );
    expect(sim.recorded(await sim.playing('Vorhal')).kind).toBe('engine');
  });

  it('opens the console, which reads the realms and streams a check under the content policy', async () => {
    await client.eval('main', `document.querySelector('.toolbar-menu__trigger').click(); return true;`);
    await client.until('Server deployment', () =>
      client.eval(
        'main',
        click('Server deployment', `document.querySelector('[role="dialog"][aria-label="Tools"]')`),
      ),
    );
    await client.until('the console window', async () => {
      const title = await client.eval<string>(consoleLabel, 'return document.title').catch(() => '');
      return title === 'Server deployment · Varnholt';
    });
    const realms = await client.until('the realms of the service', async () => {
      const options = await client.eval<string[]>(
        consoleLabel,
        `const select = Array.from(document.querySelectorAll('label')).find((l) => l.textContent.startsWith('Target realm'))?.querySelector('select');
        return select ? Array.from(select.options, (o) => o.textContent) : [];`,
      );
      return options.includes('Production') ? options : false;
    });
    expect(realms).toEqual(['Production', 'Development']);

    await client.until('Check updates', () => client.eval(consoleLabel, click('Check updates')));
    const log = await client.until('the checked candidate in the log', async () => {
      const text = await client.eval<string>(consoleLabel, `return ${consoleLog};`);
      return text.includes('Checks passed.') ? text : false;
    });
    expect(log).toBe(
      `Publishing pending builder edits.\nReviewing candidate ${sim.game.deployments.candidate} for Production.\nChecks passed.\n`,
    );
    await client.snapshot(consoleLabel, join(artifacts, 'console.png'));
  });
});
