import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import type { EngineFeatures } from '../../session/sessionData';
import { forgeFixtureZones, ForgeTestGame, settled } from '../../testing/forgeTesting';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { FORGE_CONNECTION_CHANGED, type ForgeEditMode } from './forgeMode';
import { ForgeView } from './ForgeView';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const view = (mode: ForgeEditMode, client: BuilderClient, engineFeatures?: EngineFeatures) => (
  <ForgeView
    mode={mode}
    client={client}
    zones={forgeFixtureZones}
    meta={null}
    engineFeatures={engineFeatures}
  />
);

describe('the Forge view of a mode', () => {
  it.each<[ForgeEditMode, EngineFeatures | undefined, string]>([
    ['world', undefined, ''],
    ['edit', undefined, 'A blue cell is an unsaved change'],
    ['read-only', undefined, 'Read-only Forge view.'],
    [
      'configuration',
      undefined,
      'Forge tuning and zone drop rules save to the game and take effect at once.',
    ],
    [
      'unavailable',
      { 'builder.forge': { status: 'not-ported', detail: 'The Forge moves over next.' } },
      'Forged gear editor unavailable in the direct engine.The Forge moves over next.',
    ],
    [
      'unavailable',
      { 'builder.forge': { status: 'implemented', detail: '' } },
      'Forged gear editor unavailable in the direct engine.The engine has not reported a verified Forge capability.',
    ],
    ['unavailable', {}, 'builder.forge availability has not been reported by this engine.'],
  ])('%s with the features %o shows "%s"', async (mode, features, text) => {
    rendered = renderInPage(view(mode, new BuilderClient(new ForgeTestGame().session('direct')), features));
    await settled();
    expect(document.body.textContent).toContain(text);
    if (mode === 'world') expect(document.body.textContent).toBe('');
  });

  it.each([
    ['configuration', true, true],
    ['configuration', false, false],
    ['edit', true, false],
  ] as const)(
    'in %s mode with drafts %s, a new connection says the drafts are gone: %s',
    async (mode, draft, told) => {
      const game = new ForgeTestGame();
      rendered = renderInPage(view(mode, new BuilderClient(game.session('direct'))));
      await settled();
      act(() =>
        [...document.querySelectorAll('button')].find((each) => each.textContent === 'Stats')?.click(),
      );
      if (draft) typeInto(elementOf<HTMLInputElement>('input[aria-label="str cost"]'), '20');
      rendered.rerender(view(mode, new BuilderClient(game.session('direct'))));
      await settled();
      expect(document.querySelector('[role="alert"]')?.textContent ?? null).toBe(
        told ? FORGE_CONNECTION_CHANGED : null,
      );
    },
  );
});
