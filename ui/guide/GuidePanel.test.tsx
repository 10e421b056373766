import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { idleSessionData, type SessionData } from '../session/sessionData';
import { elementOf, renderInPage, typeInto, type Rendered } from '../testing/testRender';
import { GuidePanel, type GuidePanelProps, type GuidePanelSession } from './GuidePanel';
import { CLASS_GUIDE_FAILED, CLASS_GUIDE_LOADING } from './GuideClassPage';
import { guideTopics } from '../components/guideTopics';

const libraryFiles = vi.hoisted(() => new Map<string, string>());
const unreachableGame = vi.hoisted(() => 'ws://127.0.0.1:9/api/v1/session');
vi.mock('../session/libraryTransport', () => ({
  fetchLibraryFile: (file: string, signal: AbortSignal, address: string) => {
    // Like the game's transport, a cancelled read fails, so a load of an earlier test stops there.
    const text = address === unreachableGame || signal.aborted ? undefined : libraryFiles.get(file);
    return text === undefined ? Promise.reject(new Error('unreachable')) : Promise.resolve(text);
  },
}));

const mageGuide = {
  name: 'Magic-User',
  tagline: 'Force and cunning.',
  seeAlso: 'SPELLS MANA',
  intro: ['Mages strike from behind the line.'],
  sections: [
    {
      title: 'First spells',
      abilities: [
        { name: 'magic missile', level: 1, description: 'A dart of force.' },
        { name: 'read magic', level: 0, description: 'Known from the start.' },
      ],
    },
  ],
  xp: Array.from({ length: 41 }, (_, level) => level * 1500),
};

function character(id: string, data: Partial<SessionData>): GuidePanelSession & { sent: string[] } {
  const sent: string[] = [];
  return {
    id,
    sent,
    data: { ...idleSessionData, ...data },
    gameApiUrl: null,
    directApi: false,
    send: (line) => sent.push(line),
    onData: () => () => undefined,
    onLines: () => () => undefined,
  };
}
const playing = (id: string, name: string, level: number) =>
  character(id, { state: 'connected', status: { name, level, class: 'Thief' } });

let shown: Rendered | undefined;
const calls: unknown[][] = [];

function show(sessions: GuidePanelSession[], startId: string | null, more: Partial<GuidePanelProps> = {}) {
  const names = new Map(
    sessions.map((session) => [session.id, String(session.data.status?.['name'] ?? session.id)]),
  );
  shown = renderInPage(
    <GuidePanel
      sessions={sessions}
      names={names}
      startId={startId}
      onClose={() => calls.push(['close'])}
      onMap={(zone, id) => calls.push(['map', zone, id])}
      onLibrary={() => calls.push(['library'])}
      onProfiles={() => calls.push(['profiles'])}
      onSettings={() => calls.push(['settings'])}
      {...more}
    />,
  );
  return shown.container;
}

const buttons = () => [...document.querySelectorAll<HTMLButtonElement>('.guide-panel button')];
function button(label: string | RegExp): HTMLButtonElement {
  const found = buttons().find((candidate) =>
    typeof label === 'string' ? candidate.textContent === label : label.test(candidate.textContent ?? ''),
  );
  if (!found) throw new Error(`No button ${String(label)}.`);
  return found;
}
const click = (label: string | RegExp) => act(() => button(label).click());
const heading = () => elementOf('.guide-reading h3').textContent;
const status = () => elementOf('.guide-status').textContent;
const note = () => elementOf('.guide-action .guide-note').textContent;
const search = (text: string) => typeInto(elementOf<HTMLInputElement>('input[type="search"]'), text);
/** Waits, two seconds at most, until the class page no longer says it is loading. */
async function classGuideSettled(): Promise<void> {
  for (let waited = 0; elementOf('.guide-page').textContent?.includes(CLASS_GUIDE_LOADING); waited += 10) {
    if (waited > 2_000) throw new Error('The class guide never settled.');
    await act(() => new Promise((resolve) => setTimeout(resolve, 10)));
  }
}

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
  libraryFiles.clear();
  calls.length = 0;
});
afterEach(() => shown?.unmount());

describe('GuidePanel lists and navigation', () => {
  it('opens on the welcome page with its shortcuts, and Back disabled', () => {
    show([], null);
    expect(heading()).toBe('Welcome to Varnholt');
    expect(button('Back').disabled).toBe(true);
    click('Write a Lua script');
    expect(heading()).toBe('Write and reuse Lua scripts');
  });

  it('searches topic text and reports a word found nowhere', () => {
    show([], null);
    search('recall');
    expect(heading()).toBe('Search results');
    expect(buttons().some((entry) => entry.textContent?.includes('Getting back to town'))).toBe(true);
    search('zzqqxx');
    expect(document.querySelector('.guide-home')?.textContent).toContain(
      'No matching topics. Try a shorter search or another section.',
    );
  });

  it('follows related topics and returns along the back stack, also after Home', () => {
    show([], null);
    click(/^Getting startedVudu, your novice guide/);
    click('Starter equipment');
    expect(heading()).toBe('Starter equipment');
    click('Home');
    expect(heading()).toBe('Welcome to Varnholt');
    click('Back');
    expect(heading()).toBe('Starter equipment');
    click('Back');
    expect(heading()).toBe('Vudu, your novice guide');
    click('Back');
    expect(heading()).toBe('Welcome to Varnholt');
    expect(button('Back').disabled).toBe(true);
  });

  it('shows a topic picture with a numbered badge per marker and a link to the full size', () => {
    show([], null);
    click(/^Getting startedYour first steps/);
    const link = elementOf<HTMLAnchorElement>('.guide-figure a');
    expect(link.getAttribute('aria-label')).toBe('Open main screenshot at full size');
    expect(link.getAttribute('href')).toBe('/guide/main.jpg');
    expect([...link.querySelectorAll('.guide-badge')].map((badge) => badge.textContent)).toEqual([
      '1',
      '2',
      '3',
      '4',
    ]);
    expect(document.querySelectorAll('.guide-marker-list li')).toHaveLength(4);
  });

  it('lists only classes under Classes, and the section choice mirrors the list', () => {
    show([], null);
    click('Classes');
    expect(heading()).toBe('Classes');
    expect(document.querySelectorAll('.guide-home .guide-entry')).toHaveLength(10);
    expect(elementOf<HTMLSelectElement>('select[aria-label="Guide section"]').value).toBe('Classes');
  });

  it('gives every window link to its opener, with the logged-in guide character', () => {
    show([playing('s1', 'Tamsin', 2)], 's1');
    const openTopic = (id: string) => {
      const title = guideTopics.find((topic) => topic.id === id)?.title ?? id;
      search(title);
      const entry = [...document.querySelectorAll<HTMLButtonElement>('.guide-entry')].find(
        (candidate) => candidate.querySelector('strong')?.textContent === title,
      );
      act(() => entry?.click());
      expect(heading()).toBe(title);
    };
    openTopic('client-map');
    click('Open Map');
    openTopic('client-library');
    click('Open Library');
    openTopic('lua-scripts');
    click('Open Profiles');
    openTopic('settings');
    click('Open Settings');
    openTopic('midgaard');
    click('View this area on Map');
    expect(calls).toEqual([
      ['map', undefined, 's1'],
      ['library'],
      ['profiles'],
      ['settings'],
      ['map', 30, 's1'],
    ]);
  });
});

describe('GuidePanel actions for the guide character', () => {
  const openVudu = () => click(/^Getting startedVudu, your novice guide/);

  it('sends the novice guide command for a level-2 character and says so', () => {
    const tamsin = playing('s1', 'Tamsin', 2);
    show([tamsin], 's1');
    openVudu();
    expect(note()).toBe("The game checks eligibility. Its reply appears in this character's window.");
    click('Return to Vudu · Tamsin');
    expect(tamsin.sent).toEqual(['newbieguide']);
    expect(status()).toBe("Sent newbieguide to Tamsin. Read the game's reply in that character's window.");
    click('Back');
    expect(status()).toBe('');
  });

  it('holds both actions back from a level-9 character, whose class help still works', () => {
    const aldric = playing('s1', 'Aldric', 9);
    show([aldric], 's1');
    for (const [entry, action] of [
      [/^Getting startedVudu, your novice guide/, /^Return to Vudu/],
      [/^Getting startedStarter equipment/, /^Replace missing starter gear/],
    ] as const) {
      click('Home');
      click(entry);
      expect(button(action).disabled).toBe(true);
      expect(note()).toBe('Available through level 8. Use Map to find a walking route at higher levels.');
    }
    click('Classes');
    click(/^MageOffensive/);
    click('Read game help · Mage');
    expect(aldric.sent).toEqual(['help mage']);
  });

  it('reading without a character leaves every action disabled', () => {
    show([playing('s1', 'Tamsin', 2), character('s2', { state: 'closed' })], null);
    openVudu();
    expect(button(/^Return to Vudu$/).disabled).toBe(true);
    expect(note()).toBe('Choose a logged-in character to use this action.');
    const options = [...document.querySelectorAll('select[aria-label="Guide character"] option')].map(
      (o) => o.textContent,
    );
    expect(options).toEqual(['Read without a character', 'Tamsin · level 2', 's2 (not logged in)']);
  });
});

describe('GuidePanel class pages', () => {
  const openMage = () => {
    click('Classes');
    click(/^MageOffensive/);
  };

  it("fills the Mage page from the game's Magic-User guide", async () => {
    libraryFiles.set('meta.json', '{"built":5}');
    libraryFiles.set('class-guides.json', JSON.stringify({ classes: [mageGuide] }));
    show([], null);
    openMage();
    await classGuideSettled();
    const page = elementOf('.guide-page').textContent ?? '';
    expect(page).toContain('Force and cunning.');
    expect(page).toContain('Level 1 · magic missile');
    expect(page).not.toContain('Level 0');
    expect(page).toContain('Related game help: SPELLS MANA');
    const rows = [...document.querySelectorAll('.guide-xp tbody tr')].map((row) => row.textContent);
    expect(rows).toHaveLength(30);
    expect(rows[1]).toBe(`2${(3000).toLocaleString()}`);
    expect(rows[29]).toBe(`30${(45000).toLocaleString()}`);
  });

  it('shows the failure text for a file with a fractional ability level', async () => {
    libraryFiles.set('meta.json', '{"built":5}');
    const broken = {
      ...mageGuide,
      sections: [{ title: 's', abilities: [{ name: 'x', level: 2.5, description: '' }] }],
    };
    libraryFiles.set('class-guides.json', JSON.stringify({ classes: [broken] }));
    show([], null);
    openMage();
    await classGuideSettled();
    expect(elementOf('.guide-page').textContent).toContain(
      'Full class guides will appear after the game provides them. You can also read HELP for your class in the game.',
    );
    expect(elementOf('.guide-tagline').textContent).toBe('Offensive and utility magic; a fragile caster.');
  });

  it("loads again from the guide character's game whenever it changes", async () => {
    libraryFiles.set('meta.json', '{"built":5}');
    libraryFiles.set('class-guides.json', JSON.stringify({ classes: [mageGuide] }));
    const elsewhere = { ...playing('s1', 'Sefa', 4), gameApiUrl: unreachableGame };
    show([elsewhere], 's1');
    openMage();
    await classGuideSettled();
    const page = () => elementOf('.guide-page').textContent ?? '';
    expect(page()).toContain(CLASS_GUIDE_FAILED);
    const choice = elementOf<HTMLSelectElement>('select[aria-label="Guide character"]');
    act(() => {
      choice.value = '';
      choice.dispatchEvent(new Event('change', { bubbles: true }));
    });
    expect(page()).toContain(CLASS_GUIDE_LOADING);
    await classGuideSettled();
    expect(page()).toContain('Level 1 · magic missile');
  });

  it('says the guide is loading while the game has not answered', () => {
    show([], null);
    openMage();
    expect(elementOf('.guide-page').textContent).toContain('Loading the full class guide from the game…');
    expect(button('Read game help · Mage').disabled).toBe(true);
  });
});
