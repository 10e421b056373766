/** A topic's page: its text and picture, what it can do for the guide character, and where it leads. */
import { GuidePictureFigure } from './GuidePictureFigure';
import { TopicText } from '../components/GuideTopicBox';
import { guideTopics, type GuideAction, type GuideTopic } from '../components/guideTopics';

const actionLabels: Readonly<Record<GuideAction, string>> = {
  newbieguide: 'Return to Vudu',
  newbiegear: 'Replace missing starter gear',
};

const GAME_CHECKS = "The game checks eligibility. Its reply appears in this character's window.";

/** The client's windows a topic opens, by topic. */
const windowLinks: Readonly<
  Record<string, readonly [label: string, target: 'map' | 'library' | 'profiles' | 'settings']>
> = {
  'client-map': ['Open Map', 'map'],
  'client-library': ['Open Library', 'library'],
  'client-profiles': ['Open Profiles', 'profiles'],
  autopilot: ['Open Profiles', 'profiles'],
  'multichar-autopilot': ['Open Profiles', 'profiles'],
  'lua-scripts': ['Open Profiles', 'profiles'],
  settings: ['Open Settings', 'settings'],
};

export interface GuideLinks {
  readonly onMap: (zone: number | undefined) => void;
  readonly onLibrary: () => void;
  readonly onProfiles: () => void;
  readonly onSettings: () => void;
}

export interface GuideTopicPageProps {
  readonly topic: GuideTopic;
  /** The logged-in guide character's name, if any. */
  readonly character: string | undefined;
  /** Why the topic's action cannot be sent now; empty when it can. */
  readonly gate: string;
  readonly onAction: (command: GuideAction) => void;
  readonly links: GuideLinks;
  readonly onOpen: (page: string) => void;
  readonly onClasses: () => void;
}

export function GuideTopicPage({
  topic,
  character,
  gate,
  onAction,
  links,
  onOpen,
  onClasses,
}: GuideTopicPageProps) {
  const windowLink = windowLinks[topic.id];
  const openWindow = (target: 'map' | 'library' | 'profiles' | 'settings') => {
    if (target === 'map') links.onMap(undefined);
    else if (target === 'library') links.onLibrary();
    else if (target === 'profiles') links.onProfiles();
    else links.onSettings();
  };
  return (
    <article className="guide-page">
      <p className="guide-eyebrow">{topic.category}</p>
      <h3>{topic.title}</h3>
      {topic.picture && <GuidePictureFigure picture={topic.picture} />}
      <TopicText topic={topic} exampleNote />
      {topic.action && (
        <div className="guide-action">
          <button
            type="button"
            className="primary"
            disabled={gate !== ''}
            onClick={() => topic.action && onAction(topic.action)}
          >
            {actionLabels[topic.action]}
            {character !== undefined && ` · ${character}`}
          </button>
          <p className="guide-note">{gate !== '' ? gate : GAME_CHECKS}</p>
        </div>
      )}
      {(topic.zone !== undefined || windowLink) && (
        <div className="guide-actions">
          {topic.zone !== undefined && (
            <button type="button" onClick={() => links.onMap(topic.zone)}>
              View this area on Map
            </button>
          )}
          {windowLink && (
            <button type="button" onClick={() => openWindow(windowLink[1])}>
              {windowLink[0]}
            </button>
          )}
        </div>
      )}
      {topic.related && topic.related.length > 0 && (
        <nav className="guide-related" aria-label="Related topics">
          <h4>Related topics</h4>
          {topic.related.map((id) => {
            if (id === 'class-guides')
              return (
                <button key={id} type="button" onClick={onClasses}>
                  Classes
                </button>
              );
            const related = guideTopics.find((entry) => entry.id === id);
            return (
              related && (
                <button key={id} type="button" onClick={() => onOpen(id)}>
                  {related.title}
                </button>
              )
            );
          })}
        </nav>
      )}
    </article>
  );
}
