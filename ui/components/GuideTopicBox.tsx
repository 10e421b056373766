/** One guide topic as a collapsible reference box inside another window (the automation editors). */
import './guideTopic.css';
import { guideTopics, type GuideTopic } from './guideTopics';

/** The body every view of a topic shares: paragraphs, commands as a definition list, the example. */
export function TopicText({
  topic,
  exampleNote,
}: {
  readonly topic: GuideTopic;
  readonly exampleNote?: boolean;
}) {
  return (
    <>
      {topic.paragraphs.map((paragraph, index) => (
        <p key={index}>{paragraph}</p>
      ))}
      {topic.commands && (
        <dl className="guide-commands">
          {topic.commands.map((entry) => (
            <div key={entry.command}>
              <dt>
                <code>{entry.command}</code>
              </dt>
              <dd>{entry.description}</dd>
            </div>
          ))}
        </dl>
      )}
      {topic.example !== undefined && (
        <section className="guide-example">
          <h4>Example</h4>
          <pre>{topic.example}</pre>
          {exampleNote && (
            <p className="guide-note">
              Examples describe commands and rules; reading this page never runs them.
            </p>
          )}
        </section>
      )}
    </>
  );
}

export function GuideTopicBox({ topic: id, label }: { readonly topic: string; readonly label: string }) {
  const topic = guideTopics.find((entry) => entry.id === id);
  if (!topic) return null;
  return (
    <details className="guide-topic-box">
      <summary>{label}</summary>
      <TopicText topic={topic} />
    </details>
  );
}
