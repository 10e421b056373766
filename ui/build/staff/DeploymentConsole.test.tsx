import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { settle } from '../../testing/builderTesting';
import {
  CANDIDATE,
  deploymentStandIn,
  finishedJob,
  type DeploymentStandIn,
} from '../../testing/deploymentTesting';
import { elementOf, renderInPage, type Rendered } from '../../testing/testRender';
import { CONSOLE_TITLE, DeploymentConsole } from './DeploymentConsole';
import { SERVICE_POLL_MS } from './deploymentActions';

let rendered: Rendered | undefined;

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.useRealTimers();
});

async function show(standIn: DeploymentStandIn) {
  rendered = renderInPage(
    <DeploymentConsole bridge={standIn.bridge} service={standIn.service} onCloseWindow={vi.fn()} />,
  );
  await act(settle);
  await act(settle);
  return standIn;
}

const page = () => elementOf('.deploy-console');
const button = (start: string) =>
  [...page().querySelectorAll('button')].find((each) =>
    each.textContent?.startsWith(start),
  ) as HTMLButtonElement;
const log = () => page().querySelector('[aria-label="Deployment console output"]')?.textContent;
const poll = () =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(SERVICE_POLL_MS);
  });
const press = async (start: string) => {
  act(() => button(start).click());
  await act(settle);
};

describe('the deployment console', () => {
  it('checks updates, shows the reviewed candidate and deploys it with its confirmation', async () => {
    const standIn = await show(deploymentStandIn());
    expect(document.title).toBe(CONSOLE_TITLE);
    expect(button('THE BIG RED BUTTON').disabled).toBe(true);
    await press('Check updates');
    expect(standIn.asked.at(-1)).toEqual([
      'Operations.Authorize',
      's1',
      { intent: { action: 'code.check', realm: 'production' }, confirmation: '' },
    ]);
    for (let read = 0; read < 3; read++) await poll();
    expect(log()).toBe(`Publishing builder edits.\nCandidate ${CANDIDATE}.\nChecks passed.\n`);
    expect(page().textContent).toContain(`Reviewed candidate: ${CANDIDATE}`);
    expect(page().textContent).toContain(
      'Ready to deploy abcdef12 to Production. Pressing the button confirms this realm will restart.',
    );
    await press('THE BIG RED BUTTON');
    expect(standIn.asked.at(-1)).toEqual([
      'Operations.Authorize',
      's1',
      {
        intent: { action: 'code.deploy', realm: 'production', commit: CANDIDATE },
        confirmation: 'DEPLOY production abcdef12',
      },
    ]);
    // The deployment retires the candidate: deploying again takes a new check.
    expect(page().textContent).not.toContain('Reviewed candidate');
    await poll();
    expect(button('THE BIG RED BUTTON').textContent).toContain('The hamsters are working…');
    expect(button('Check updates').disabled).toBe(true);
  });

  it('reads each log by offset and never shows one job’s text under another', async () => {
    const standIn = deploymentStandIn({
      jobs: [
        finishedJob('job-2', { action: 'world.compare', realm: 'production', source: 'development' }),
        finishedJob('job-1', { action: 'code.check', realm: 'production' }),
      ],
    });
    await show(standIn);
    await press('production · code.check · succeeded');
    const checked = `Publishing builder edits.\nCandidate ${CANDIDATE}.\nChecks passed.\n`;
    await poll();
    await poll();
    // The first read starts at 0, every later one where the last ended, and the text shows once.
    expect(standIn.paths.filter((path) => path.startsWith('GET jobs/job-1'))).toEqual([
      'GET jobs/job-1?offset=0',
      `GET jobs/job-1?offset=${checked.length}`,
      `GET jobs/job-1?offset=${checked.length}`,
    ]);
    expect(log()).toBe(checked);
    await press('production · world.compare · succeeded');
    expect(log()).toBe('Comparing world files.\nNo differences.\n');
    expect(standIn.paths.filter((path) => path.startsWith('GET jobs/job-2'))).toEqual([
      'GET jobs/job-2?offset=0',
    ]);
  });

  it('without the operator’s access says how to sign in and offers no action', async () => {
    await show(deploymentStandIn({ accessError: 'This character is not an approved operator.' }));
    expect(page().querySelector('[role="alert"]')?.textContent).toBe(
      'This character is not an approved operator.',
    );
    expect(page().textContent).toContain('Sign in with Tavrin or Oskel.');
    expect(
      ['Check updates', 'THE BIG RED BUTTON', 'Compare world files'].map((b) => button(b).disabled),
    ).toEqual([true, true, true]);
    expect(elementOf<HTMLSelectElement>('select', page()).options[0]?.text).toBe('Vorhal');
  });

  it('compares the world of another enabled realm only', async () => {
    const standIn = await show(deploymentStandIn());
    const source = [...page().querySelectorAll('label')]
      .find((label) => label.textContent?.startsWith('Compare world from'))
      ?.querySelector('select') as HTMLSelectElement;
    expect([...source.options].map((option) => [option.text, option.disabled])).toEqual([
      ['Production', true],
      ['Development', false],
    ]);
    await press('Compare world files');
    expect(standIn.asked.at(-1)?.[2]).toEqual({
      intent: { action: 'world.compare', realm: 'production', source: 'development' },
      confirmation: '',
    });
  });
});
