import { afterEach, describe, expect, it } from 'vitest';
import { renderInPage, type Rendered } from '../testing/testRender';
import { GuideTopicBox } from './GuideTopicBox';
import { guideTopics } from './guideTopics';

let shown: Rendered | undefined;

afterEach(() => shown?.unmount());

describe('GuideTopicBox', () => {
  it('shows a known topic under its label and nothing for an unknown one', () => {
    shown = renderInPage(
      <>
        <GuideTopicBox topic="triggers" label="Trigger examples and reference" />
        <GuideTopicBox topic="no-such-topic" label="Nothing" />
      </>,
    );
    const boxes = shown.container.querySelectorAll('details');
    expect(boxes).toHaveLength(1);
    expect(boxes[0]?.querySelector('summary')?.textContent).toBe('Trigger examples and reference');
    const triggers = guideTopics.find((topic) => topic.id === 'triggers');
    expect(boxes[0]?.textContent).toContain(triggers?.paragraphs[0]);
  });
});
