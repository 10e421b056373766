import { afterEach, describe, expect, it } from 'vitest';
import { elementOf, renderInPage, type Rendered } from '../testing/testRender';
import { changelogEntries } from './changelog';
import { WhatsNewTab } from './WhatsNewTab';

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

describe('the version history tab', () => {
  it('shows the heading, the note and one section per entry in table order', () => {
    rendered = renderInPage(<WhatsNewTab />);
    expect(elementOf('h2').textContent).toBe('Varnholt New Client version history');
    expect(elementOf('.hint').textContent).toBe(
      'Summaries of player-facing changes by version. Earlier entries are backfilled from the project changelog and Git history.',
    );
    const sections = [...document.querySelectorAll('section')];
    expect(sections).toHaveLength(103);
    expect(sections[0]?.querySelector('h3')?.textContent).toBe('Version 0.2.62');
    expect(sections.at(-1)?.querySelector('h3')?.textContent).toBe('Version 0.1.0');
    const shown = sections.map((section) => ({
      version: section.querySelector('h3')?.textContent,
      changes: [...section.querySelectorAll('li')].map((item) => item.textContent),
    }));
    expect(shown).toEqual(
      changelogEntries.map((entry) => ({ ...entry, version: `Version ${entry.version}` })),
    );
  });

  it('shows a repeated version once per entry, each with its own changes', () => {
    rendered = renderInPage(<WhatsNewTab />);
    const shown = [...document.querySelectorAll('section')].flatMap((section) =>
      section.querySelector('h3')?.textContent === 'Version 0.2.4'
        ? [[...section.querySelectorAll('li')].map((item) => item.textContent)]
        : [],
    );
    const table = changelogEntries.filter((entry) => entry.version === '0.2.4').map((entry) => entry.changes);
    expect(table).toHaveLength(3);
    expect(shown).toEqual(table);
  });
});
