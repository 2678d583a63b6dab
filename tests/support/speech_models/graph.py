"""A small way to write ONNX graphs as expressions."""

import numpy as np
from onnx import TensorProto, helper, numpy_helper

FLOAT, INT32, INT64, BOOL = TensorProto.FLOAT, TensorProto.INT32, TensorProto.INT64, TensorProto.BOOL


def _operator(name):
    return lambda self, other: self.graph.op(name, self, other)


class Value:
    """A tensor in a graph. A Python int beside it becomes an int64, and a float a float32."""

    __add__, __sub__, __mul__, __floordiv__ = map(_operator, ["Add", "Sub", "Mul", "Div"])
    __eq__, __gt__, __lt__, __and__, __or__ = map(_operator, ["Equal", "Greater", "Less", "And", "Or"])

    def __init__(self, graph, name):
        self.graph = graph
        self.name = name

    def op(self, name, *others, **attributes):
        return self.graph.op(name, self, *others, **attributes)

    def __getitem__(self, indices):
        return self.op("Gather", indices)

    def to(self, element_type):
        return self.op("Cast", to=element_type)

    def size(self, axis):
        return self.op("Shape")[axis]

    def reshape(self, *shape):
        return self.op("Reshape", self.graph.join(*shape), allowzero=1)

    def flat(self):
        return self.op("Reshape", [-1])

    def expand(self, *shape):
        return self.op("Expand", self.graph.join(*shape))

    def slice(self, start, end, axis=0, step=1):
        return self.op("Slice", self.graph.join(start), self.graph.join(end), [axis], [step])

    def max(self, **attributes):
        return self.op("ReduceMax", keepdims=0, **attributes)

    def peak(self, **attributes):
        return self.op("Abs").max(**attributes)

    def all(self, **attributes):
        return self.op("Not").to(FLOAT).max(**attributes) < 0.5

    def choose(self, if_true, if_false):
        return self.op("Where", if_true, if_false)


class Graph:
    """`inputs` and `outputs` may be edited until the graph is serialised, which is how defects are made."""

    def __init__(self, metadata=None):
        self.metadata = metadata or {}
        self.inputs = {}
        self.outputs = {}
        self._nodes = []

    def input(self, name, element_type, shape):
        self.inputs[name] = (element_type, shape)
        return Value(self, name)

    def output(self, name, value, element_type=FLOAT):
        self.outputs[name] = (value, element_type)

    def op(self, name, *inputs, **attributes):
        names = [self.value(value).name for value in inputs]
        result = Value(self, f"node{len(self._nodes)}")
        self._nodes.append(helper.make_node(name, names, [result.name], **attributes))
        return result

    def value(self, value):
        if isinstance(value, Value):
            return value
        array = np.asarray(value)
        if array.dtype == np.float64:
            array = array.astype(np.float32)
        return self.op("Constant", value=numpy_helper.from_array(array))

    def join(self, *parts):
        """The elements of all parts as one vector."""
        return self.op("Concat", *[self.value(part).flat() for part in parts], axis=0)

    def range(self, end):
        return self.op("Range", 0, end, 1)

    def serialise(self):
        nodes = self._nodes + [
            helper.make_node("Cast", [value.name], [name], to=element_type)
            for name, (value, element_type) in self.outputs.items()
        ]
        inputs = [helper.make_tensor_value_info(name, *declared) for name, declared in self.inputs.items()]
        outputs = [helper.make_tensor_value_info(name, kind, None) for name, (_, kind) in self.outputs.items()]
        graph = helper.make_graph(nodes, "fixture", inputs, outputs)
        model = helper.make_model(graph, opset_imports=[helper.make_opsetid("", 17)])
        helper.set_model_props(model, {key: str(value) for key, value in self.metadata.items()})
        return model.SerializeToString()
