import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { settle } from '../../testing/builderTesting';
import { objectRecord } from '../../testing/prototypeRecords';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { zoneMeta, ZoneCommandsGame } from '../../testing/zoneCommandsTesting';
import { WearFlagCache } from './wearPositions';
import { WearPositionPicker } from './WearPositionPicker';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const helm = objectRecord({ vnum: 3215, wear: ['TAKE', 'HEAD'] });
/** A record whose wear flags are not a list, as a game that lost them would send it. */
const flagless = objectRecord({ vnum: 3216, wear: 'HEAD' as unknown as string[] });

function show(vnums: (number | undefined)[], value = 6) {
  const game = new ZoneCommandsGame(null, [], [helm, flagless]);
  const cache = new WearFlagCache(new BuilderClient(game));
  const onChange = vi.fn();
  const pickers = (numbers: (number | undefined)[], shared = cache) => (
    <>
      {numbers.map((vnum, index) => (
        <WearPositionPicker
          key={index}
          vnum={vnum}
          value={value}
          slots={zoneMeta.slots}
          cache={shared}
          onChange={onChange}
        />
      ))}
    </>
  );
  rendered = renderInPage(pickers(vnums));
  return {
    game,
    cache,
    onChange,
    rerender: (numbers: (number | undefined)[], shared?: WearFlagCache) =>
      rendered?.rerender(pickers(numbers, shared)),
  };
}

const pickers = () => Array.from(document.querySelectorAll('.wear-picker'));
const beside = (index = 0) => pickers()[index].querySelector('button, .wear-picker__match') as HTMLElement;
const select = (index = 0) => pickers()[index].querySelector('select') as HTMLSelectElement;
const previews = (game: ZoneCommandsGame) =>
  game.sent.filter((each) => each.pkg === 'Builder.Preview').map((each) => each.data.vnum);

async function focus(index = 0) {
  act(() => select(index).focus());
  await act(settle);
}

describe('the wear position picker', () => {
  it('reads nothing until it is focused, then marks the positions the object fits', async () => {
    const { game } = show([3215]);
    expect(previews(game)).toEqual([]);
    expect(beside().textContent).toBe('Check wear flags');
    expect(beside().title).toBe("Read this object's wear flags without opening an editor");
    await focus();
    expect(previews(game)).toEqual([3215]);
    expect(beside().textContent).toBe('✓ HEAD');
    expect(
      Array.from(select().options, (option) => option.text).filter((text) => text.includes('✓')),
    ).toEqual(['6: Head [✓ Matches HEAD]']);
    expect(select().options[21].text).toBe('21: Blade sheath');
  });

  it('shares one read per object among the pickers of a list', async () => {
    const { game } = show([3215, 3215]);
    await focus(0);
    await focus(1);
    expect(previews(game)).toEqual([3215]);
    expect(beside(1).textContent).toBe('✓ HEAD');
  });

  it('warns when the object does not fit the position', async () => {
    show([3215], 16);
    await focus();
    expect(beside().textContent).toBe('⚠ Item does not match WIELD');
  });

  it.each<[string, number | undefined, string, boolean]>([
    ['without an object number', undefined, 'Choose an object number', true],
    ['with a negative number', -1, 'Choose an object number', true],
  ])('offers no check %s', (_what, vnum, text, disabled) => {
    show([vnum]);
    expect([beside().textContent, (beside() as HTMLButtonElement).disabled]).toEqual([text, disabled]);
  });

  it.each<[string, number, string]>([
    ['a missing object', 3299, 'Prototype #3299 does not exist.'],
    ['a reply that is not an object', 3216, 'Object wear flags are unavailable.'],
  ])('offers a retry after %s, which reads again', async (_what, vnum, error) => {
    const { game } = show([vnum]);
    await focus();
    expect([beside().textContent, beside().title]).toEqual(['Retry wear flags', error]);
    await act(async () => {
      (beside() as HTMLButtonElement).click();
      await settle();
    });
    expect(previews(game)).toEqual([vnum, vnum]);
  });

  it('starts over for a new object number or a new cache', async () => {
    const { game, rerender, cache } = show([3215]);
    await focus();
    rerender([3216]);
    expect(beside().textContent).toBe('Check wear flags');
    rerender([3215], new WearFlagCache(new BuilderClient(game)));
    expect(beside().textContent).toBe('Check wear flags');
    rerender([3215], cache);
    expect(beside().textContent).toBe('Check wear flags');
  });

  it('sends the chosen position', () => {
    const { onChange } = show([3215]);
    act(() => {
      select().value = '17';
      select().dispatchEvent(new Event('change', { bubbles: true }));
    });
    expect(onChange).toHaveBeenCalledWith(17);
  });
});
