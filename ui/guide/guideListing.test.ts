// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { readClassGuideFile } from './guideClasses';
import { CLASSES_SECTION, guideListing, searchWords } from './guideListing';
import { guideCategories, guideTopics } from '../components/guideTopics';

const ids = (search: string, section: Parameters<typeof guideListing>[1] = null) =>
  guideListing(search, section, null).topics.map((topic) => topic.id);

const guides = readClassGuideFile({
  classes: [
    {
      name: 'Magic User',
      tagline: 't',
      seeAlso: '',
      intro: ['Casters of force.'],
      sections: [
        {
          title: 'Spells',
          abilities: [{ name: 'magic missile', level: 1, description: 'A dart of force.' }],
        },
      ],
      xp: [0],
    },
  ],
});

describe('searchWords', () => {
  it.each([
    ['', []],
    ['   ', []],
    ['  Word  of\tRecall ', ['word', 'of', 'recall']],
  ])('%j gives %j', (search, words) => expect(searchWords(search)).toEqual(words));
});

describe('guideListing', () => {
  it('lists every topic and class on the home page', () => {
    const listing = guideListing('', null, null);
    expect(listing).toMatchObject({ heading: 'Welcome to Varnholt', home: true });
    expect(listing.topics).toHaveLength(guideTopics.length);
    expect(listing.classes.map((entry) => entry.page)).toContain('class:mage');
    expect(listing.classes).toHaveLength(10);
  });

  it('finds "recall" in the recall topic and every other topic that mentions it', () => {
    const mentioning = guideTopics
      .filter((topic) =>
        [
          topic.title,
          ...topic.paragraphs,
          ...(topic.commands ?? []).map((c) => c.command),
          topic.example ?? '',
        ]
          .join(' ')
          .toLowerCase()
          .includes('recall'),
      )
      .map((topic) => topic.id);
    const listing = guideListing('  RECALL ', null, null);
    expect(listing.heading).toBe('Search results');
    expect(listing.home).toBe(false);
    expect(listing.topics.map((topic) => topic.id)).toEqual(mentioning);
    expect(mentioning).toContain('recall');
  });

  it('needs every word, in any order, anywhere in a topic', () => {
    const both = ids('town recall');
    expect(both).toContain('recall');
    expect(both.every((id) => ids('recall').includes(id) && ids('town').includes(id))).toBe(true);
  });

  it('lists nothing for a word that occurs nowhere', () => {
    const listing = guideListing('zzqqxx', null, guides);
    expect(listing.topics).toEqual([]);
    expect(listing.classes).toEqual([]);
  });

  it.each(guideCategories.map((category) => [category]))('lists only the topics of "%s"', (category) => {
    const listing = guideListing('', category, null);
    expect(listing.heading).toBe(category);
    expect(listing.home).toBe(false);
    expect(listing.topics.map((topic) => topic.id)).toEqual(
      guideTopics.filter((topic) => topic.category === category).map((topic) => topic.id),
    );
    expect(listing.classes).toEqual([]);
  });

  it('lists only classes in the Classes section', () => {
    const listing = guideListing('', CLASSES_SECTION, null);
    expect(listing.heading).toBe('Classes');
    expect(listing.topics).toEqual([]);
    expect(listing.classes[0]).toEqual({
      name: 'Mage',
      description: 'Offensive and utility magic; a fragile caster.',
      page: 'class:mage',
    });
  });

  it.each([
    ['a class description', 'fragile caster', null, ['Mage']],
    ['a loaded ability', 'missile', guides, ['Mage']],
    ['a loaded intro', 'casters of force', guides, ['Mage']],
    ['a loaded ability before the guides came', 'missile', null, []],
  ])('finds classes by %s', (_, search, loaded, names) => {
    expect(guideListing(search, CLASSES_SECTION, loaded).classes.map((entry) => entry.name)).toEqual(names);
  });
});
