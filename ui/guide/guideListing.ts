/**
 * What the guide's home and section pages list for the search text and the chosen section: the topics and
 * classes whose text holds every word searched, and the heading above them.
 */
import { classKey } from '../session/party';
import { classGuideOf, guideClasses, type ClassGuideFile } from './guideClasses';
import { guideTopics, type GuideCategory, type GuideTopic } from '../components/guideTopics';

export const CLASSES_SECTION = 'Classes';

/** A section of the list; null stands for all topics. */
export type GuideSection = GuideCategory | typeof CLASSES_SECTION | null;

export const NO_MATCHING_TOPICS = 'No matching topics. Try a shorter search or another section.';

export interface ListedClass {
  readonly name: string;
  readonly description: string;
  /** The class page's id: "class:" and the class key. */
  readonly page: string;
}

export interface GuideListing {
  readonly heading: string;
  /** No search and no section: the welcome page with its shortcuts. */
  readonly home: boolean;
  readonly topics: readonly GuideTopic[];
  readonly classes: readonly ListedClass[];
}

export const classPage = (name: string): string => `class:${classKey(name)}`;

/** The search text as words: lower case, split at white space. */
export function searchWords(search: string): string[] {
  return search.toLowerCase().trim().split(/\s+/).filter(Boolean);
}

function topicText(topic: GuideTopic): string {
  return [
    topic.title,
    topic.category,
    topic.paragraphs.join(' '),
    (topic.commands ?? []).map((entry) => entry.command).join(' '),
    topic.example ?? '',
  ]
    .join(' ')
    .toLowerCase();
}

function classText(name: string, description: string, guides: ClassGuideFile | null): string {
  const guide = classGuideOf(guides, classKey(name));
  const abilities = guide?.sections.flatMap((section) =>
    section.abilities.map((ability) => `${ability.name} ${ability.description}`),
  );
  return [name, description, ...(guide?.intro ?? []), ...(abilities ?? [])].join(' ').toLowerCase();
}

const holdsAll = (text: string, words: readonly string[]) => words.every((word) => text.includes(word));

export function guideListing(
  search: string,
  section: GuideSection,
  guides: ClassGuideFile | null,
): GuideListing {
  const words = searchWords(search);
  const topics =
    section === CLASSES_SECTION
      ? []
      : guideTopics.filter(
          (topic) => (section === null || topic.category === section) && holdsAll(topicText(topic), words),
        );
  const classes =
    section === null || section === CLASSES_SECTION
      ? guideClasses
          .filter(([name, description]) => holdsAll(classText(name, description, guides), words))
          .map(([name, description]) => ({ name, description, page: classPage(name) }))
      : [];
  const searching = search.trim() !== '';
  return {
    heading: searching ? 'Search results' : (section ?? 'Welcome to Varnholt'),
    home: !searching && section === null,
    topics,
    classes,
  };
}
