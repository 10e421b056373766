import { act, Profiler } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { elementOf, renderInPage, type Rendered } from '../testing/testRender';
import { defaultFrames, type FramesSettings } from '../character/framesSettings';
import { GameSession } from '../session/gameSession';
import { GoldTracker } from './goldTracker';
import { CombatMeters } from './combatMeters';
import { TestPipe } from '../testing/gameSessionTesting';
import { SidePanel, SidePanelSection, type PanelSection } from './SidePanel';

const IAC = 255;
const WILL = 251;
const GMCP = 201;

let page: Rendered | undefined;
afterEach(() => {
  page?.unmount();
  page = undefined;
});

/** A connected, logged-in character whose game the test plays through its pipe. */
function character(id: string, name: string, className: string, level: number, mana = 100) {
  let pipe: TestPipe | undefined;
  const session = new GameSession(id, 'telnet', (_target, handlers) => {
    pipe = new TestPipe(handlers);
    return pipe.transport;
  });
  session.connect();
  if (pipe === undefined) throw new Error('The session opened no transport.');
  const game = pipe;
  game.handlers.open();
  game.bytes(IAC, WILL, GMCP);
  game.gmcp('Char.Status', { name, class: className, level, account: `${name}-account` });
  game.gmcp('Char.Vitals', { hp: 80, maxhp: 100, mana, maxmana: 100, mv: 50, maxmv: 50 });
  game.gmcp('Room.Info', { num: 3001, name: 'The Temple Square' });
  return { session, game };
}

const group = {
  leader: 'Aldric',
  tank: 'Aldric',
  members: [
    { name: 'Aldric', class: 'Warrior', level: 6, hp: 30, maxhp: 100, here: true, affects: [] },
    { name: 'Mirelle', class: 'Cleric', level: 10, hp: 80, maxhp: 100, here: true, affects: ['bless'] },
  ],
};

function fight(settings: FramesSettings = defaultFrames) {
  const aldric = character('s1', 'Aldric', 'Warrior', 6, 0);
  const mirelle = character('s2', 'Mirelle', 'Cleric', 10);
  for (const { game } of [aldric, mirelle]) game.gmcp('Group', group);
  aldric.game.gmcp('Room.Mobs', [
    { name: 'Mirelle', npc: false, grouped: true, target: 'mirelle' },
    { name: 'a rabbit', npc: true, level: 1, hp_pct: 100, target: 'rabbit' },
    {
      name: 'a goblin',
      npc: true,
      level: 3,
      is_target: true,
      vs_group: true,
      fighting: 'Aldric',
      band: 3,
      target: 'goblin',
    },
  ]);
  const focused: string[] = [];
  const gold = new GoldTracker(Date.now());
  gold.attach(aldric.session);
  page = renderInPage(
    <SidePanel
      sessions={[aldric.session, mirelle.session]}
      masterId="s1"
      focusId="s1"
      settings={settings}
      meters={new CombatMeters()}
      gold={gold}
      onFocusCharacter={(id) => focused.push(id)}
    />,
  );
  return { aldric, mirelle, focused };
}

const press = (element: Element, init: MouseEventInit = {}) =>
  act(() => {
    element.dispatchEvent(
      new MouseEvent('mousedown', { bubbles: true, cancelable: true, button: 0, ...init }),
    );
  });

const unit = (name: string) => {
  const found = [...document.querySelectorAll('.unit')].find((element) =>
    element.querySelector('.unit-name')?.textContent?.startsWith(name),
  );
  if (found === undefined) throw new Error(`No frame for ${name}.`);
  return found;
};

describe('the side panel', () => {
  it('shows both group members with their vitals, the tank, and the room with the target first', () => {
    fight();
    expect(
      [...document.querySelectorAll('.dock-party .unit')].map((element) => element.getAttribute('title')),
    ).toEqual(['Aldric: 80/100 hp', 'Mirelle: 80/100 hp']);
    expect(unit('Aldric').querySelector('.unit-line')?.textContent).toBe('Tank · Warrior');
    expect([...document.querySelectorAll('.dock-room .unit')].map((element) => element.className)).toEqual([
      'unit enemy target',
      'unit enemy idle',
    ]);
    expect(unit('a goblin').textContent).toContain('fighting Aldric');
    expect(unit('a goblin').querySelector('.unit-hp')?.textContent).toBe('wounded');
    expect(elementOf('.dock-room .room-title').textContent).toBe('In the room The Temple Square');
  });

  it('redraws a section only for the data it draws: the room for the master, the party for vitals', () => {
    // The clocks that redraw the buff timers and the meters every second stand still here.
    vi.useFakeTimers();
    try {
      const aldric = character('s1', 'Aldric', 'Warrior', 6, 0);
      const mirelle = character('s2', 'Mirelle', 'Cleric', 10);
      const sessions = [aldric.session, mirelle.session];
      const commits: Record<PanelSection, number> = { party: 0, room: 0, meters: 0 };
      page = renderInPage(
        <>
          {(['party', 'room', 'meters'] as const).map((section) => (
            <Profiler key={section} id={section} onRender={() => void (commits[section] += 1)}>
              <SidePanelSection
                section={section}
                sessions={sessions}
                masterId="s1"
                focusId="s1"
                settings={defaultFrames}
                meters={new CombatMeters()}
                onFocusCharacter={() => undefined}
              />
            </Profiler>
          ))}
        </>,
      );
      const cases: [string, () => void, Record<PanelSection, number>][] = [
        [
          "a follower's vitals",
          () =>
            mirelle.game.gmcp('Char.Vitals', {
              hp: 70,
              maxhp: 100,
              mana: 90,
              maxmana: 100,
              mv: 50,
              maxmv: 50,
            }),
          { party: 1, room: 0, meters: 0 },
        ],
        [
          "the master's room",
          () => aldric.game.gmcp('Room.Mobs', [{ name: 'a goblin', npc: true, target: 'goblin' }]),
          { party: 0, room: 1, meters: 0 },
        ],
        [
          "a follower's room",
          () => mirelle.game.gmcp('Room.Mobs', [{ name: 'a rat', npc: true, target: 'rat' }]),
          { party: 0, room: 0, meters: 0 },
        ],
      ];
      for (const [change, send, redrawn] of cases) {
        const before = { ...commits };
        act(send);
        expect(
          {
            party: commits.party - before.party,
            room: commits.room - before.room,
            meters: commits.meters - before.meters,
          },
          change,
        ).toEqual(redrawn);
      }
      expect(unit('a goblin').querySelector('.unit-line')?.textContent).toBe('');
    } finally {
      vi.useRealTimers();
    }
  });

  it('keeps no clock for a group without timed affects, and counts a timed one down every second', () => {
    vi.useFakeTimers();
    vi.setSystemTime(Date.UTC(2025, 0, 1, 12));
    try {
      const aldric = character('s1', 'Aldric', 'Warrior', 6, 0);
      const mirelle = character('s2', 'Mirelle', 'Cleric', 10);
      for (const { game } of [aldric, mirelle]) game.gmcp('Group', group);
      const timers = vi.getTimerCount();
      let drawn = 0;
      page = renderInPage(
        <Profiler id="party" onRender={() => void (drawn += 1)}>
          <SidePanelSection
            section="party"
            sessions={[aldric.session, mirelle.session]}
            masterId="s1"
            focusId="s1"
            settings={defaultFrames}
            meters={new CombatMeters()}
            onFocusCharacter={() => undefined}
          />
        </Profiler>,
      );
      expect(vi.getTimerCount()).toBe(timers);
      drawn = 0;
      act(() => vi.advanceTimersByTime(5000));
      expect(drawn).toBe(0);

      const brannoc = {
        name: 'Brannoc',
        class: 'Bard',
        level: 35,
        hp: 90,
        maxhp: 100,
        affects: ['sanctuary'],
      };
      const timed = [{ name: 'sanctuary', hours: 1, seconds: 90 }];
      act(() =>
        aldric.game.gmcp('Group', {
          ...group,
          members: [...group.members, { ...brannoc, affectTimers: timed }],
        }),
      );
      const label = () => unit('Brannoc').querySelector('.buff-chip .timer')?.textContent;
      expect(label()).toBe('2min');
      act(() => vi.advanceTimersByTime(31_000));
      expect(label()).toBe('59s');
    } finally {
      vi.useRealTimers();
    }
  });

  it('casts a missing buff from the character that can, naming the member', () => {
    const { mirelle, aldric } = fight();
    const bless = elementOf<HTMLButtonElement>('button[aria-label="Cast bless on Aldric"]');
    expect(bless.title).toBe("bless: missing · left-click: Mirelle uses cast 'bless' Aldric");
    press(bless);
    expect(mirelle.game.lines()).toEqual(["cast 'bless' Aldric"]);
    expect(aldric.game.lines()).toEqual([]);
  });

  it('runs a click rule from its actor on a party frame, and focuses the member without one', () => {
    const { mirelle, focused } = fight();
    press(unit('Aldric'), { shiftKey: true });
    expect(mirelle.game.lines()).toEqual(["cast 'heal' Aldric"]);
    expect(focused).toEqual([]);
    press(unit('Mirelle'));
    expect(focused).toEqual(['s2']);
  });

  it('attacks the target word of an enemy with a plain click from the focused character', () => {
    const { aldric } = fight();
    press(unit('a goblin'));
    expect(aldric.game.lines()).toEqual(['kill goblin']);
  });

  it('keeps a game-provided target word from becoming a second command', () => {
    const { aldric } = fight();
    act(() => aldric.game.gmcp('Room.Mobs', [{ name: 'a trickster', npc: true, target: 'x;drop all' }]));
    press(unit('a trickster'));
    expect(aldric.game.lines()).toEqual(['kill x;drop all']);
  });

  it("shows the gold the master's account earned and its rate after a kill", () => {
    const { aldric } = fight();
    expect(elementOf('.gold-summary').textContent).toBe(
      'Gold earned this session 0' + '0 coins/hour · connected characters on this account',
    );
    act(() => aldric.game.gmcp('Progress.Event', { kind: 'gold', amount: 12, source: 'a rabbit' }));
    expect(elementOf('.gold-summary').textContent).toBe(
      'Gold earned this session 12' + '720 coins/hour · connected characters on this account',
    );
  });

  it("shows a mage's attunement on its frame and the marks mages left on the room's occupants", () => {
    const { aldric, mirelle } = fight();
    act(() => {
      mirelle.game.gmcp('Char.Status', {
        name: 'Mirelle',
        class: 'Magic User',
        level: 10,
        mage: { attunement: 'fire', active: true, wand: true, channelRounds: 2 },
      });
      aldric.game.gmcp('Room.Mobs', [
        {
          name: 'a goblin',
          npc: true,
          level: 3,
          hp_pct: 40,
          target: 'goblin',
          shield: 30,
          my_effects: ['burning'],
          mage_effects: [
            { school: 'fire', mine: true, rounds: 2 },
            { school: 'ice', mine: false, rounds: 1 },
          ],
        },
      ]);
    });
    const line = unit('Mirelle').querySelector('.unit-line');
    expect(line?.textContent).toBe('Magic User · fire · Wand · Channel 2');
    expect(line?.querySelector('.school-fire')?.textContent).toBe(' · fire');

    const goblin = unit('a goblin');
    expect(goblin.className).toBe('unit enemy idle mage-fire');
    expect(goblin.getAttribute('title')).toBe('Target word: goblin · shield 30%');
    expect(goblin.querySelector('.unit-name')?.textContent).toBe(
      'a goblin Lv 3 · burning · Your fire mark · 2r · Ally ice mark · 1r',
    );
    expect([...goblin.querySelectorAll('.mark')].map((mark) => mark.getAttribute('title'))).toEqual([
      'Your fire mark · Burning · 2 rounds remaining',
      "Another mage's ice mark · Chilled · 1 rounds remaining",
    ]);
    expect(goblin.querySelector('.unit-bar.shield')?.getAttribute('title')).toBe('Shield 30%');
  });

  it("shows a bard's songs and a monk's ki on their frames, and plays and ends songs from the bard", () => {
    const { aldric, mirelle, focused } = fight();
    act(() => {
      mirelle.game.gmcp('Char.Status', {
        name: 'Mirelle',
        class: 'Bard',
        level: 10,
        bardSongs: [
          { name: 'war march', active: true },
          { name: 'quickstep', active: false },
          { active: true },
        ],
      });
      aldric.game.gmcp('Char.Status', {
        name: 'Aldric',
        class: 'Monk',
        level: 6,
        monk: { discipline: 'flow', resource: 'ki', value: 2, max: 4 },
      });
    });
    expect(unit('Aldric').querySelector('.unit-line')?.textContent).toBe('Tank · Monk · flow');
    const ki = elementOf('.dock-party .ki-meter');
    expect([ki.getAttribute('aria-label'), ki.title, ki.querySelectorAll('.pip.lit').length]).toEqual([
      'ki 2 of 4',
      'flow: ki 2/4',
      2,
    ]);
    expect(ki.querySelectorAll('.pip')).toHaveLength(4);

    const songs = elementOf('[aria-label="Mirelle\'s combat harmonies"]');
    const song = (name: string) =>
      [...songs.querySelectorAll('button')].find(
        (button) => button.textContent === name,
      ) as HTMLButtonElement;
    expect(
      [...songs.querySelectorAll('button')].map((button) => [
        button.title,
        button.getAttribute('aria-pressed'),
      ]),
    ).toEqual([
      ['war march · Playing · Right-click to end', 'true'],
      ['quickstep · Click to play · Right-click to end', 'false'],
    ]);
    press(song('quickstep'));
    act(() => song('quickstep').click());
    act(() => song('war march').click());
    act(() => {
      song('war march').dispatchEvent(
        new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 }),
      );
    });
    expect(mirelle.game.lines()).toEqual(["play 'quickstep'", 'end war march']);
    expect(aldric.game.lines()).toEqual([]);
    expect(focused).toEqual([]);
  });

  it("shows a paladin's guardian and a druid's spirit, and calls them from the player's own character", () => {
    const { aldric, mirelle } = fight();
    const badge = (name: string) =>
      elementOf(`.dock-party .unit:nth-child(${name === 'Aldric' ? 1 : 2}) .companion`);
    act(() => {
      aldric.game.gmcp('Char.Status', {
        name: 'Aldric',
        class: 'Paladin',
        level: 6,
        guardian: { summoned: false },
      });
      mirelle.game.gmcp('Char.Status', {
        name: 'Mirelle',
        class: 'Druid',
        level: 10,
        monk: { companion: null },
      });
    });
    expect([badge('Aldric').textContent, badge('Aldric').className, badge('Aldric').title]).toEqual([
      'Angel',
      'companion',
      'Click to summon your guardian',
    ]);
    expect([badge('Mirelle').textContent, badge('Mirelle').title]).toEqual([
      'Spirit',
      'Click to call your spirit companion',
    ]);
    press(badge('Aldric'));
    press(badge('Mirelle'));
    expect(aldric.game.lines()).toEqual(["cast 'guardian angel'"]);
    expect(mirelle.game.lines()).toEqual(['spiritbond']);

    act(() => {
      mirelle.game.gmcp('Room.Mobs', [{ name: 'a wolf', npc: true, fighting: 'mirelle', target: 'wolf' }]);
    });
    expect(badge('Mirelle').title).toBe('Click to rekindle your spirit companion');
    press(badge('Mirelle'));
    expect(mirelle.game.lines()).toEqual(['spiritbond', 'rekindle']);

    act(() => {
      aldric.game.gmcp('Char.Status', { name: 'Aldric', class: 'AntiPaladin', level: 6, guardian: true });
      mirelle.game.gmcp('Char.Status', {
        name: 'Mirelle',
        class: 'Druid',
        level: 10,
        monk: { companion: { name: 'a spirit wolf', hp: 62.4 } },
      });
    });
    expect([badge('Aldric').textContent, badge('Aldric').className, badge('Aldric').title]).toEqual([
      'Demon',
      'companion on',
      'Guardian summoned',
    ]);
    expect([badge('Mirelle').textContent, badge('Mirelle').tagName, badge('Mirelle').title]).toEqual([
      'Spirit 62%',
      'SPAN',
      'a spirit wolf: 62%',
    ]);
  });

  it("shows another player's guardian and spirit without offering to call them", () => {
    const aldric = character('s1', 'Aldric', 'Warrior', 6);
    aldric.game.gmcp('Group', {
      leader: 'Aldric',
      members: [
        { name: 'Aldric', class: 'Warrior', level: 6, hp: 1, maxhp: 1 },
        { name: 'Pell', class: 'Paladin', level: 12, hp: 1, maxhp: 1, guardian: { summoned: false } },
        { name: 'Ysolde', class: 'Druid', level: 12, hp: 1, maxhp: 1, monk: { companion: null } },
        { name: 'Horst', class: 'Paladin', level: 35, hp: 1, maxhp: 1 },
      ],
    });
    page = renderInPage(
      <SidePanel
        sessions={[aldric.session]}
        masterId="s1"
        focusId="s1"
        settings={defaultFrames}
        onFocusCharacter={() => undefined}
      />,
    );
    const badges = [...document.querySelectorAll('.dock-party .companion')].map((element) => [
      element.closest('.unit')?.querySelector('.unit-name')?.firstChild?.textContent?.trim(),
      element.tagName,
      element.getAttribute('title'),
    ]);
    expect(badges).toEqual([
      ['Pell', 'SPAN', 'Guardian not summoned'],
      ['Ysolde', 'SPAN', 'Spirit companion not with them'],
    ]);
    page.unmount();
    page = renderInPage(
      <SidePanel
        sessions={[aldric.session]}
        masterId="s1"
        focusId="s1"
        settings={{ ...defaultFrames, showGuardians: false }}
        onFocusCharacter={() => undefined}
      />,
    );
    expect(document.querySelectorAll('.dock-party .companion')).toHaveLength(0);
  });

  it('shows an Arcane Insight shared about an occupant until it expires', () => {
    const { aldric } = fight();
    const inAMinute = Date.now() / 1000 + 60;
    act(() =>
      aldric.game.gmcp('Room.Mobs', [
        {
          name: 'a spider',
          npc: true,
          target: 'spider',
          insight: {
            source: 'Sefa',
            expiresAt: inAMinute,
            effects: [
              { key: 'venom', label: 'Venomous', description: 'Its bite can poison.', kind: 'mechanic' },
              { key: 'broken', description: 'no label' },
            ],
          },
        },
        { name: 'a rat', npc: true, target: 'rat', insight: { source: 'Sefa', expiresAt: inAMinute } },
        { name: 'a bat', npc: true, target: 'bat', insight: { source: 'Sefa', expiresAt: inAMinute - 120 } },
      ]),
    );
    const insight = unit('a spider').querySelector('.insight');
    expect([
      insight?.getAttribute('aria-label'),
      insight?.getAttribute('title'),
      insight?.textContent,
    ]).toEqual(['Arcane Insight shared by Sefa', 'Arcane Insight · Sefa', '✦ SefaVenomous']);
    expect(insight?.querySelector('.insight-effect')?.getAttribute('title')).toBe(
      'Its bite can poison. Shared by Sefa.',
    );
    expect(unit('a rat').querySelector('.insight')?.textContent).toBe('✦ SefaNo special effects');
    expect(unit('a bat').querySelector('.insight')).toBeNull();
  });

  it('takes an Arcane Insight away when it expires, and keeps no timer for it after', () => {
    vi.useFakeTimers();
    try {
      const { aldric } = fight();
      const inAMinute = Date.now() / 1000 + 60;
      const timers = vi.getTimerCount();
      act(() =>
        aldric.game.gmcp('Room.Mobs', [
          { name: 'a rat', npc: true, target: 'rat', insight: { source: 'Sefa', expiresAt: inAMinute } },
          {
            name: 'a bat',
            npc: true,
            target: 'bat',
            insight: { source: 'Sefa', expiresAt: inAMinute - 120 },
          },
        ]),
      );
      // One wait for the rat's insight; none for the bat's, which has expired.
      expect(vi.getTimerCount()).toBe(timers + 1);
      act(() => vi.advanceTimersByTime(59_000));
      expect(unit('a rat').querySelector('.insight')?.textContent).toBe('✦ SefaNo special effects');
      act(() => vi.advanceTimersByTime(1_000));
      expect(unit('a rat').querySelector('.insight')).toBeNull();
      expect(vi.getTimerCount()).toBe(timers);
    } finally {
      vi.useRealTimers();
    }
  });
});
