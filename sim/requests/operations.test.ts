import { describe, expect, it } from 'vitest';
import { Deployments } from '../game/deployments';
import { freshGame, type BuilderTestClient } from '../testing/builder-clients';

const game = freshGame();

const reply = async (client: BuilderTestClient, method: string, params = {}) => {
  const answer = await client.ask(method, params);
  return answer.get('reply') ?? answer.get('Builder.Error');
};

const call = async (url: string, token: string, method = 'GET') => {
  const response = await fetch(url, { method, headers: { Authorization: `Bearer ${token}` } });
  return { status: response.status, body: (await response.json()) as Record<string, unknown> };
};

describe('the engine hands out deployment tokens', () => {
  it('gives an implementor the service beside its engine, whose realms its token reads', async () => {
    const vorhal = await game.vorhal();
    const access = (await reply(vorhal, 'Operations.Access')) as { serviceUrl: string; token: string };
    expect(access.serviceUrl).toBe(`http://127.0.0.1:${game.sim.enginePort}/ops/v1/`);
    const realms = await call(`${access.serviceUrl}realms`, access.token);
    expect(realms.status).toBe(200);
    expect((realms.body['realms'] as { id: string }[]).map((realm) => realm.id)).toEqual([
      'production',
      'development',
    ]);
    expect(await call(`${access.serviceUrl}realms`, 'guessed')).toEqual({
      status: 401,
      body: { error: 'The deployment token is not valid.' },
    });
  });

  it('authorizes one action per grant, and refuses mortals', async () => {
    const vorhal = await game.vorhal();
    const { serviceUrl } = (await reply(vorhal, 'Operations.Access')) as { serviceUrl: string };
    const grant = (await reply(vorhal, 'Operations.Authorize', {
      intent: { action: 'code.check', realm: 'production' },
      confirmation: '',
    })) as { token: string };
    expect((await call(`${serviceUrl}jobs`, grant.token, 'POST')).body).toEqual({ id: 'job-1' });
    expect((await call(`${serviceUrl}jobs`, grant.token, 'POST')).status).toBe(403);

    const aldric = await game.login('Aldric', 'greatsword');
    expect(await reply(aldric, 'Operations.Access')).toEqual({
      message: 'Only an approved implementor may run server deployments.',
    });
  });
});

describe('deployment jobs', () => {
  function service() {
    let now = 1_000;
    const deployments = new Deployments(() => now);
    const read = deployments.access('Vorhal').token;
    const start = (intent: Record<string, unknown>, confirmation = '') => {
      const grant = deployments.authorize('Vorhal', { intent, confirmation });
      if (typeof grant === 'string') return grant;
      return (deployments.serve('POST', 'jobs', new URLSearchParams(), grant.token).body as { id: string })
        .id;
    };
    const get = (path: string, offset?: number) =>
      deployments.serve(
        'GET',
        path,
        new URLSearchParams(offset === undefined ? '' : `offset=${offset}`),
        read,
      ).body as Record<string, unknown>;
    const wait = (ms: number) => (now += ms);
    const jobs = () =>
      get('realms')['jobs'] as { id: string; state: string; result: { candidate?: string } }[];
    return { deployments, start, get, wait, jobs };
  }

  it('write their log as they run, read by offset, and a check reviews the candidate', () => {
    const { deployments, start, get, wait, jobs } = service();
    const id = start({ action: 'code.check', realm: 'production' });
    expect(get(`jobs/${id}`, 0)).toEqual({ offset: 0, text: '' });
    wait(400);
    const first = get(`jobs/${id}`, 0);
    expect(first['text']).toBe('Publishing pending builder edits.\n');
    wait(800);
    const rest = get(`jobs/${id}`, first['offset'] as number);
    expect(rest['text']).toBe(
      `Reviewing candidate ${deployments.candidate} for Production.\nChecks passed.\n`,
    );
    expect(jobs()[0]).toMatchObject({ id, state: 'succeeded', result: { candidate: deployments.candidate } });
  });

  it('deploy only with the exact confirmation, and to production only what development runs', () => {
    const { deployments, start, wait, jobs } = service();
    const commit = deployments.candidate;
    const deploy = (realm: string) =>
      start({ action: 'code.deploy', realm, commit }, `DEPLOY ${realm} ${commit.slice(0, 8)}`);
    expect(start({ action: 'code.deploy', realm: 'production', commit }, 'DEPLOY production')).toBe(
      'The confirmation does not match this deployment.',
    );
    deploy('production');
    expect(start({ action: 'code.check', realm: 'production' })).toBe('Another operation is running.');
    wait(5_000);
    expect(jobs()[0]?.state).toBe('failed');
    deploy('development');
    wait(5_000);
    deploy('production');
    wait(5_000);
    expect(jobs().map((job) => job.state)).toEqual(['succeeded', 'succeeded', 'failed']);
    expect(start({ action: 'world.compare', realm: 'production', source: 'production' })).toBe(
      'Compare the world of another realm.',
    );
  });
});
